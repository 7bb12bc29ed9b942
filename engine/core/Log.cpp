/*
 * Joins each log line from its parts once and hands it by reference to the sinks in turn, on the
 * caller's stack. The console sink rewrites colour tags as ANSI escapes when its stream is a
 * terminal; the file and capture sinks keep the text as logged.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "engine/core/LogColours.h"

namespace Engine {

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    if (sink) {
        _sinks.push_back(std::move(sink));
    }
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    std::erase(_sinks, sink);
}

void Log::Write(LogLevel level, std::initializer_list<std::string_view> parts) {
    // A sink may log from inside its own Write while later sinks still have to read _line, so the
    // inner call fills a local line instead.
    LogLine nested;
    LogLine& line = _writing ? nested : _line;
    line.Level = level;
    line.Text.clear();
    for (std::string_view part : parts) {
        line.Text.append(part);
    }
    // Restores the former value rather than false, so the end of a nested call leaves the outer
    // one marked as writing, also when a sink throws.
    struct Writing {
        explicit Writing(bool& flag) : Flag(flag), Was(flag) { Flag = true; }
        ~Writing() { Flag = Was; }
        bool& Flag;
        bool Was;
    } writing(_writing);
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
    return "info";
}

namespace {

bool IsTerminal(std::FILE* stream) {
    return ::isatty(::fileno(stream)) == 1;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The three channels of "RRGGBB", or false when it is not six hex digits.
bool ParseRgb(std::string_view hex, int (&rgb)[3]) {
    // The caller must pass at least six characters, as they are read unchecked. For ff8000 the
    // channels are 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0.
    for (int channel = 0; channel < 3; ++channel) {
        const int high = HexDigit(hex[static_cast<std::size_t>(channel * 2)]);
        const int low = HexDigit(hex[static_cast<std::size_t>(channel * 2 + 1)]);
        if (high < 0 || low < 0) {
            return false;
        }
        rgb[channel] = high * 16 + low;
    }
    return true;
}

// Appends the channel's value in decimal.
void AppendChannel(int value, std::string& shown) {
    char digits[4];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    static_cast<void>(error);  // 0 to 255 always fits
    shown.append(digits, end);
}

}  // namespace

std::string ColourTagsToAnsi(std::string_view text) {
    std::string shown;
    AppendColourTagsToAnsi(text, shown);
    return shown;
}

void AppendColourTagsToAnsi(std::string_view text, std::string& shown) {
    constexpr std::string_view kOpen = "<color=#";
    constexpr std::string_view kClose = "</color>";
    std::size_t at = 0;
    while (true) {
        const std::size_t open = text.find(kOpen, at);
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t hex = open + kOpen.size();
        const std::size_t body = hex + 7;  // six digits and '>'
        // A close that was found implies that body lies within the text, so the checks below can
        // read text[hex + 6] and the six digits without a range test.
        const std::size_t close = body <= text.size() ? text.find(kClose, body) : std::string_view::npos;
        int rgb[3] = {0, 0, 0};
        if (close == std::string_view::npos || text[hex + 6] != '>' || !ParseRgb(text.substr(hex, 6), rgb)) {
            // A malformed or unclosed tag stays as plain text. Only its opening is consumed, so
            // the loop still advances and a valid tag right behind it is found.
            shown.append(text.substr(at, hex - at));
            at = hex;
            continue;
        }
        shown.append(text.substr(at, open - at));
        shown.append("\x1b[38;2;");
        AppendChannel(rgb[0], shown);
        shown.push_back(';');
        AppendChannel(rgb[1], shown);
        shown.push_back(';');
        AppendChannel(rgb[2], shown);
        shown.push_back('m');
        // The body is copied unparsed up to the first closing tag, so an opening tag nested in it
        // is shown literally.
        shown.append(text.substr(body, close - body));
        shown += "\x1b[0m";
        at = close + kClose.size();
    }
    shown.append(text.substr(at));
}

void ConsoleLogSink::Write(const LogLine& line) {
    const bool info = line.Level == LogLevel::Info;
    std::ostream& out = info ? std::cout : std::cerr;
    if (!info) {
        out << ToString(line.Level) << ": ";
    }
    // Asked for the stream in use, since output and error can be redirected separately.
    if (IsTerminal(info ? stdout : stderr)) {
        _shown.clear();
        AppendColourTagsToAnsi(line.Text, _shown);
        out << _shown << '\n';
    } else {
        out << line.Text << '\n';
    }
}

FileLogSink::FileLogSink(const std::filesystem::path& path) : _out(path, std::ios::app) {
    if (!_out) {
        throw std::runtime_error("cannot open log file " + path.string());
    }
}

void FileLogSink::Write(const LogLine& line) {
    // The flush hands each line to the system at once, so it does not wait in the stream's buffer
    // if the process dies.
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
