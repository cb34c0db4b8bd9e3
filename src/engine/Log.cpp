/*
 * Routes each message through one static pointer: while it is set, the entry goes to the capture
 * it names, otherwise a line goes to stderr. Captures form a chain through that same pointer, so
 * they must be destroyed in the reverse order of their creation.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {

namespace {
const char* LevelName(LogLevel level) {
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
}  // namespace

Log::Capture*& Log::CurrentCapture() {
    static Capture* current = nullptr;
    return current;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (Capture* capture = CurrentCapture()) {
        capture->entries_.push_back({level, std::string(message)});
        return;
    }
    // The length is passed as the precision because a string_view need not end in a null
    // character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Log::Capture::Capture() : previous_(CurrentCapture()) {
    CurrentCapture() = this;
}

// Hands recording back to the capture that was current at construction, or to stderr when that was
// null.
Log::Capture::~Capture() {
    CurrentCapture() = previous_;
}

bool Log::Capture::Contains(std::string_view text) const {
    for (const auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

bool Log::Capture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

size_t Log::Capture::Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

}  // namespace engine
