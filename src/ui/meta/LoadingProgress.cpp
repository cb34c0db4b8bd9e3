/*
 * Turns the first event argument into a finite double, or logs a warning and returns nothing.
 */
#include "ui/meta/LoadingProgress.h"

#include <cmath>

#include "framework/Debugger.h"

std::optional<double> LoadingProgress::Read(const Args& args, std::string_view reader) {
    if (!args.empty()) {
        switch (args[0].kind()) {
            case Arg::Kind::Int:
            case Arg::Kind::UInt:
            case Arg::Kind::Long:
            case Arg::Kind::Float:
            case Arg::Kind::Double: {
                // A Long has its own getter and is cast here; beyond 2^53 the double may round it.
                const double value = args[0].kind() == Arg::Kind::Long
                                         ? static_cast<double>(args[0].GetLong())
                                         : args[0].GetDouble();
                // NaN and infinities fall through to the warning. No range is enforced: 1.5 comes
                // back as 1.5.
                if (std::isfinite(value)) return value;
                break;
            }
            default:
                break;
        }
    }
    Debugger::LogWarningFormat("{0}: {1} without a finite number; ignored", reader, kEvent);
    return std::nullopt;
}
