/*
 * Sends log lines to one process-wide sink, or to standard error while no sink is set. The level
 * helpers go through Log::write, which shares a mutex with setSink, so a sink is not swapped while
 * a line is being delivered. LogCapture installs a sink that stores lines in the capture itself
 * and puts the previous sink back on destruction.
 */
#include "base/Log.h"

#include <iostream>
#include <mutex>

namespace base {

namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    // The lock stays held while the sink runs, so a sink must not log or call setSink: this mutex
    // is not recursive.
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        currentSink()(level, text);
        return;
    }
    std::cerr << levelName(level) << ": " << text << '\n';
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = Log::setSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

// Nested captures must end in reverse order of creation, because each restores the sink it found.
LogCapture::~LogCapture() { Log::setSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

bool LogCapture::containsSubstring(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& line : lines_)
        if (line.text == text) ++n;
    return n;
}

}  // namespace base
