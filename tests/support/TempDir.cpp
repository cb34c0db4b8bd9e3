/*
 * Makes a folder named from the process id and a random number, and deletes it on destruction.
 */
#include "support/TempDir.h"

#include <unistd.h>

#include <random>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("emberhold-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::error_code ec;
        // False when the name already exists, so the loop draws another number.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    path_ = base;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Keeps the shared temp folder itself from being deleted.
    if (path_ != std::filesystem::temp_directory_path()) std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
