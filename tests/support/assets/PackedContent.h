#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pack/Packer.h"
#include "support/TempFolder.h"

namespace assettest {

// Plain source files packed by the content packer into a folder the client reads (built-in assets, a cache
// folder or an asset host's folder). The key is the build's, so the client reads the output as it is.
class PackedContent {
public:
    // Adds a source file at its path in the packer's input layout ("ui/window/main.prefab",
    // "conf/prop.json").
    PackedContent& Add(std::string_view relative, std::string_view bytes) {
        sources_.Write(relative, bytes);
        return *this;
    }
    // Packs everything into `output`; the result lists every file written.
    pack::PackResult PackInto(const std::filesystem::path& output, pack::PackOptions options = {}) const {
        return pack::Packer::PackFolder(sources_.path(), output, options);
    }
    const std::filesystem::path& sources() const { return sources_.path(); }

private:
    testing_support::TempFolder sources_;
};

}  // namespace assettest
