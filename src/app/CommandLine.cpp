/*
 * Turns the arguments into a CommandLine, reading left to right and stopping at the first bad one
 * with error set; what was read before it stays in the result, so callers must look at error
 * first. The list must not contain the program's name, which would count as an unknown argument. A
 * repeated option keeps its last value.
 */
#include "app/CommandLine.h"

#include <charconv>

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--frames" || a == "--data-dir") {
            if (i + 1 >= args.size()) {
                out.error = a + " needs a value";
                return out;
            }
            const std::string& value = args[++i];
            if (a == "--data-dir") {
                if (value.empty()) {
                    out.error = "--data-dir needs a folder";
                    return out;
                }
                out.dataDir = value;
                continue;
            }
            long long n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The number must use up the whole text: "12x" stops early, "" and "abc" yield no
            // number, and a value too large for long long sets ec. "-1" parses but is refused; 0
            // is accepted.
            if (ec != std::errc() || end != value.data() + value.size() || n < 0) {
                out.error = "--frames needs a whole number of frames, not '" + value + "'";
                return out;
            }
            out.frames = n;
        } else {
            out.error = "unknown argument '" + a + "'";
            return out;
        }
    }
    return out;
}

std::string CommandLine::Usage(const std::string& program) {
    return "Usage: " + program +
           " [--frames N] [--data-dir DIR]\n"
           "  --frames N      run N frames, then exit (without it the client runs until it quits)\n"
           "  --data-dir DIR  the folder for preferences, downloads and caches\n"
           "                  (default: $XDG_DATA_HOME/emberhold or ~/.local/share/emberhold)\n"
           "  --help          show this text\n";
}
