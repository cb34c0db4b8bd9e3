#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the client was asked to do on its command line.
struct CommandLine {
    std::optional<long long> frames;  // run this many frames, then exit
    std::optional<std::filesystem::path> dataDir;
    bool help = false;
    std::string error;  // non-empty: the arguments were bad

    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage(const std::string& program);
};
