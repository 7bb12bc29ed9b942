#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel Level = LogLevel::Info;
    std::string Text;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// The runtime's log: information, warning and error lines, written to every sink in the order they were
// added. The log copies a line's text into a line it keeps for the next one, so once it has written a line
// as long, writing one allocates nothing (the sinks' own work aside).
class Log {
public:
    void AddSink(std::shared_ptr<ILogSink> sink);
    void RemoveSink(const std::shared_ptr<ILogSink>& sink);

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text) { Write(level, {text}); }
    // One line whose text is the parts one after the other, so a caller need not join them first.
    void Write(LogLevel level, std::initializer_list<std::string_view> parts);

private:
    std::vector<std::shared_ptr<ILogSink>> _sinks;
    LogLine _line;
    // A sink that logs while a line is written gets a line of its own for it.
    bool _writing = false;
};

// Information to standard output, warnings and errors to standard error; on a terminal, colour tags are
// shown as colours (ColourTagsToAnsi), in files and pipes the text stays as it is.
class ConsoleLogSink final : public ILogSink {
public:
    void Write(const LogLine& line) override;

private:
    // The coloured text of the last line shown on a terminal, kept for its room.
    std::string _shown;
};

// Appends every line, with its level, to a file.
class FileLogSink final : public ILogSink {
public:
    explicit FileLogSink(const std::filesystem::path& path);
    void Write(const LogLine& line) override;

private:
    std::ofstream _out;
};

// Keeps every line with its level and exact text; for tests.
class CaptureLogSink final : public ILogSink {
public:
    void Write(const LogLine& line) override { _lines.push_back(line); }
    const std::vector<LogLine>& Lines() const { return _lines; }
    std::vector<std::string> Texts(LogLevel level) const;
    std::size_t Count(LogLevel level) const;
    bool Contains(std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
};

std::string_view ToString(LogLevel level);

}  // namespace Engine
