#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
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
// added.
class Log {
public:
    void AddSink(std::shared_ptr<ILogSink> sink);
    void RemoveSink(const std::shared_ptr<ILogSink>& sink);

    void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }
    void Write(LogLevel level, std::string text);

private:
    std::vector<std::shared_ptr<ILogSink>> _sinks;
};

// Information to standard output, warnings and errors to standard error; on a terminal, colour tags are
// shown as colours (ColourTagsToAnsi), in files and pipes the text stays as it is.
class ConsoleLogSink final : public ILogSink {
public:
    void Write(const LogLine& line) override;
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
