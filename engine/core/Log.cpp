/*
 * Passes each log line to a list of sinks and implements the sinks for console, file and memory.
 * The level helpers all end in one Write, which builds a single line and hands the same one to
 * each sink in turn. The sinks are held by shared pointer, so a caller can keep one to read or
 * remove it later.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace Engine {

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    // Null is dropped here, so Write can call every entry without a test.
    if (sink) {
        _sinks.push_back(std::move(sink));
    }
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    // Matches by pointer and removes every entry of that sink, had it been added twice.
    std::erase(_sinks, sink);
}

void Log::Write(LogLevel level, std::string text) {
    const LogLine line{level, std::move(text)};
    for (const auto& sink : _sinks) {
        sink->Write(line);
    }
}

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators.
    return "info";
}

void ConsoleLogSink::Write(const LogLine& line) {
    if (line.Level == LogLevel::Info) {
        std::cout << line.Text << '\n';
    } else {
        std::cerr << ToString(line.Level) << ": " << line.Text << '\n';
    }
}

// Opening in append mode keeps the lines of earlier runs.
FileLogSink::FileLogSink(const std::filesystem::path& path) : _out(path, std::ios::app) {
    if (!_out) {
        throw std::runtime_error("cannot open log file " + path.string());
    }
}

void FileLogSink::Write(const LogLine& line) {
    // Flushing after each line hands it to the system at once, so little is lost if the process
    // ends abruptly.
    _out << '[' << ToString(line.Level) << "] " << line.Text << '\n' << std::flush;
}

std::vector<std::string> CaptureLogSink::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& line : _lines) {
        if (line.Level == level) {
            texts.push_back(line.Text);
        }
    }
    return texts;
}

std::size_t CaptureLogSink::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(_lines.begin(), _lines.end(), [level](const LogLine& l) { return l.Level == level; }));
}

bool CaptureLogSink::Contains(std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [text](const LogLine& l) { return l.Text.find(text) != std::string::npos; });
}

}  // namespace Engine
