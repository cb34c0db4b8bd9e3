#pragma once

#include <string>
#include <string_view>

#include "framework/save/SaveResult.h"

// Text to Base64 of its AES-256 encryption and back: CBC with a key and a vector, or ECB with a key alone.
// Key and vector are made from text as AESCipher::MakeBytes says.
class AESEncryption {
public:
    AESEncryption() = delete;

    static SaveResult<std::string> AESEncrypt(std::string_view Data, std::string_view Key,
                                              std::string_view Vector);
    static SaveResult<std::string> AESEncrypt(std::string_view Data, std::string_view Key);
    // An error for text that is not Base64, or that does not decrypt to UTF-8 with the key (and vector).
    static SaveResult<std::string> AESDecrypt(std::string_view Data, std::string_view Key,
                                              std::string_view Vector);
    static SaveResult<std::string> AESDecrypt(std::string_view Data, std::string_view Key);
};
