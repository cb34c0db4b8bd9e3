/*
 * Implements the key-dependent transforms on bytes and paths: a repeating XOR over contents and an
 * MD5-based replacement of file names. The functions share no state, and each takes its key as an
 * argument, with DefaultKey giving the one compiled in. HashedName relies on Md5Hex for the new
 * base name.
 */
#include "pack/FileKey.h"

#include <openssl/evp.h>

#include <cstdio>

#ifndef EMBERHOLD_FILE_KEY
#error "EMBERHOLD_FILE_KEY must be set by the build"
#endif

namespace pack {

std::string FileKey::DefaultKey() { return EMBERHOLD_FILE_KEY; }

std::string FileKey::Scramble(std::string_view bytes, std::string_view key) {
    std::string out(bytes);
    // An empty key leaves the bytes unchanged, and returning here keeps the modulo below from
    // dividing by zero.
    if (key.empty()) return out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ static_cast<unsigned char>(key[i % key.size()]));
    return out;
}

// For example "data/ui/a.ui?v=2" loses "?v=2", splits into "data/ui/", "a" and "ui", and becomes
// "data/ui/" + md5("a" + key) + ".ui".
std::string FileKey::HashedName(std::string_view path, std::string_view key) {
    // Tested before the query is cut and anywhere in the path, so a match returns with its query
    // intact.
    if (path.find(".json") != std::string_view::npos) return std::string(path);
    if (auto q = path.find_last_of('?'); q != std::string_view::npos) path = path.substr(0, q);
    const auto slash = path.find_last_of('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string_view extension;
    // Searched in the name only, so a dot in a folder is not taken for an extension.
    if (auto dot = name.find_last_of('.'); dot != std::string_view::npos) {
        extension = name.substr(dot + 1);
        name = name.substr(0, dot);
    }
    std::string hashed = std::string(folder) + Md5Hex(std::string(name) + std::string(key));
    if (!extension.empty()) {
        hashed += '.';
        hashed += extension;
    }
    return hashed;
}

// Without a dot the whole path is compared, so plain "conf" counts too.
bool FileKey::IsScrambled(std::string_view path) {
    if (auto q = path.find_last_of('?'); q != std::string_view::npos) path = path.substr(0, q);
    const auto dot = path.find_last_of('.');
    const std::string_view kind = dot == std::string_view::npos ? path : path.substr(dot + 1);
    return kind == "conf";
}

// Two lower case hex digits per byte, so the 16-byte digest gives 32 characters.
std::string FileKey::Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    hex.reserve(length * 2);
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

}  // namespace pack
