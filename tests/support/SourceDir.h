#pragma once

#include <cstdlib>
#include <filesystem>

namespace testing_support {

// The project's source folder (CTest passes it), for tests that read the sample content.
inline std::filesystem::path SourceDir() {
    const char* dir = std::getenv("EMBERHOLD_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

}  // namespace testing_support
