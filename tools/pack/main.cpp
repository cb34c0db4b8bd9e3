// pack: turns a folder of plain files into bundles, scrambled containers and the asset and update lists.
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "pack/Packer.h"

namespace {

// Returns the exit code so that main can return the call directly. 2 means a bad command line or
// key variable, 1 means the work itself failed.
int Usage() {
    std::cerr
        << "usage: pack [--key-env NAME] [--major N] [--minor N] <input folder> <output folder>\n"
           "       pack [--key-env NAME] --scramble <file> <target file>\n"
           "The key is the build setting unless --key-env names an environment variable holding another.\n";
    return 2;
}

// The whole text must be a number in int range: "12" passes, while "12x", "+3" and an empty text
// are refused. A minus sign is accepted.
bool ParseInt(const std::string& text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    pack::PackOptions options;
    bool scramble = false;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A value option in last place has no value, so it falls through to the '-' branch and
        // gets the usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--scramble") {
            scramble = true;
        } else if (arg == "--key-env" && hasValue) {
            // Taken from the environment so the key never shows in a process list or a shell history.
            const char* key = std::getenv(argv[++i]);
            // A variable that is set but empty is treated like a missing one, so an empty key
            // cannot replace the default here.
            if (!key || !*key) {
                std::cerr << "pack: the environment variable " << argv[i] << " is not set\n";
                return 2;
            }
            options.key = key;
        } else if ((arg == "--major" || arg == "--minor") && hasValue) {
            if (!ParseInt(argv[++i], arg == "--major" ? options.major : options.minor)) return Usage();
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            positional.push_back(arg);
        }
    }
    // --scramble is a plain switch, so its two files are counted here just like the two folders
    // and may stand before or after it.
    if (positional.size() != 2) return Usage();

    if (scramble) {
        std::string error;
        if (!pack::Packer::ScrambleFile(positional[0], positional[1], options.key, error)) {
            std::cerr << "pack: " << error << "\n";
            return 1;
        }
        return 0;
    }
    // The version numbers passed on are only defaults; values in pack.json replace them.
    const auto result = pack::Packer::PackFolder(positional[0], positional[1], options);
    // Several errors may come from one run, so they are all printed before the exit code is
    // chosen.
    for (const auto& error : result.errors) std::cerr << "pack: " << error << "\n";
    if (!result.ok) return 1;
    // The count covers the bundles and the two lists, not the files copied from resources/ and
    // raw/.
    std::cout << "packed " << result.files.size() << " files into " << positional[1] << "\n";
    return 0;
}
