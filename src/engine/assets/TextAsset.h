/*
 * Keeps a byte string under an asset name; `text()` and `bytes()` return the same string, with no
 * conversion or encoding check.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

// A file's bytes, readable as text.
class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::string bytes) : Asset(std::move(name)), bytes_(std::move(bytes)) {}

    const std::string& text() const { return bytes_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace engine
