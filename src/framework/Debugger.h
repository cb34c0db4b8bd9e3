#pragma once

#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/StringFormat.h"

// The logging front end: developer messages to the engine log at info, warning and error level. The Debug
// forms print only in a debug build while isDebug is on.
class Debugger {
public:
    Debugger() = delete;

    // The developer switch; also enables the developer console hotkey.
    static inline bool isDebug = false;
#ifdef NDEBUG
    static constexpr bool kDebugBuild = false;
#else
    static constexpr bool kDebugBuild = true;
#endif

    template <typename T>
    static void Log(const T& message) {
        engine::Log::Info(Text(message));
    }
    template <typename T>
    static void LogWarning(const T& message) {
        engine::Log::Warning(Text(message));
    }
    template <typename T>
    static void LogError(const T& message) {
        engine::Log::Error(Text(message));
    }
    template <typename T>
    static void Debug(const T& message) {
        if (DebugEnabled()) engine::Log::Info(Text(message));
    }

    template <typename... Ts>
    static void LogFormat(std::string_view format, const Ts&... args) {
        engine::Log::Info(StringFormat::Format(format, args...));
    }
    template <typename... Ts>
    static void LogWarningFormat(std::string_view format, const Ts&... args) {
        engine::Log::Warning(StringFormat::Format(format, args...));
    }
    template <typename... Ts>
    static void LogErrorFormat(std::string_view format, const Ts&... args) {
        engine::Log::Error(StringFormat::Format(format, args...));
    }
    template <typename... Ts>
    static void DebugFormat(std::string_view format, const Ts&... args) {
        if (DebugEnabled()) engine::Log::Info(StringFormat::Format(format, args...));
    }

    // The forms that name the scene object a message concerns; the log has no view of objects, so the
    // message is written as it stands.
    template <typename T>
    static void Log(const T& message, const engine::Object*) {
        Log(message);
    }
    template <typename T>
    static void LogWarning(const T& message, const engine::Object*) {
        LogWarning(message);
    }
    template <typename T>
    static void LogError(const T& message, const engine::Object*) {
        LogError(message);
    }
    template <typename T>
    static void Debug(const T& message, const engine::Object*) {
        Debug(message);
    }

    static bool DebugEnabled() {
        return kDebugBuild && isDebug;
    }

private:
    template <typename T>
    static std::string Text(const T& message) {
        return StringFormat::ToText(message);
    }
};
