#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// A fresh folder of its own under the system's temporary folder, removed with everything in it when this
// goes. It is made with mkdtemp, and a folder that cannot be made throws: a test never falls back to writing
// into a folder it shares.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

    // Writes a file below the folder, creating its folders.
    std::filesystem::path Write(std::string_view relative, std::string_view bytes) const;
    // A file's bytes; "" when it cannot be read.
    static std::string Read(const std::filesystem::path& file);

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
