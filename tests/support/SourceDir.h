#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// The project's source folder (CTest passes it), for tests that read the sample content.
inline std::filesystem::path SourceDir() {
    const char* dir = std::getenv("EMBERHOLD_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

// A file of the source folder ("content/conf/field.json"); empty when it cannot be read.
inline std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(SourceDir() / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testing_support
