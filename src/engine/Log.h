#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's one log sink. Writes to stderr unless a Capture is alive, which records instead.
class Log {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Records every entry written while it lives; nests (the innermost capture records).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Entry>& entries() const { return entries_; }
        bool Contains(std::string_view text) const;
        bool Contains(LogLevel level, std::string_view text) const;
        size_t Count(LogLevel level) const;
        void Clear() { entries_.clear(); }

    private:
        friend class Log;
        std::vector<Entry> entries_;
        Capture* previous_ = nullptr;
    };

private:
    static Capture*& CurrentCapture();
};

}  // namespace engine
