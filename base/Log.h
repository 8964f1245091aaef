// Plain log lines at info, warning and error. Lines go to standard error by
// default; a LogCapture (tests) or a custom sink can take them instead.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // Replaces the sink; returns the previous one. An empty sink restores standard error.
    static Sink setSink(Sink sink);
};

// Collects every line logged while it lives (on the thread that logs).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;              // some line equals text
    bool containsSubstring(std::string_view text) const;     // some line contains text
    std::size_t count(std::string_view text) const;          // lines equal to text
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};

}  // namespace base
