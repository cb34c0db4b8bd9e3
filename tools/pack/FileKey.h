#pragma once

#include <string>
#include <string_view>

namespace pack {

// The writer's half of the client's file key: the scramble of ".conf" containers and the hashed on-disk names.
// Both must match what the client does with the same key.
class FileKey {
public:
    // The build setting shared with the client.
    static std::string DefaultKey();

    // Byte i XOR the low 8 bits of key[i % key.size()]; its own inverse.
    static std::string Scramble(std::string_view bytes, std::string_view key);
    // The on-disk name: folder kept, base name replaced by md5(base name + key), extension kept; a path holding
    // ".json" stays as it is, and a query is dropped.
    static std::string HashedName(std::string_view path, std::string_view key);
    // Whether the path's kind is scrambled ("conf").
    static bool IsScrambled(std::string_view path);
    static std::string Md5Hex(std::string_view bytes);
};

}  // namespace pack
