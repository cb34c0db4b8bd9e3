#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/save/SaveResult.h"

struct evp_cipher_ctx_st;

// AES-256 with PKCS#7 padding over OpenSSL, its key schedule made once for any number of texts: ECB with a
// key, or CBC with a key and a vector. Texts go in as UTF-8 and come out as standard Base64 with "=", and
// back. The key material is cleansed when the cipher goes.
class AESCipher {
public:
    static constexpr size_t kKeyBytes = 32;
    static constexpr size_t kVectorBytes = 16;

    // ECB.
    explicit AESCipher(std::string_view key);
    // CBC.
    AESCipher(std::string_view key, std::string_view vector);
    ~AESCipher();
    AESCipher(const AESCipher&) = delete;
    AESCipher& operator=(const AESCipher&) = delete;

    // The bytes of a key or vector made from text: padded on the right with blanks to `count` characters
    // (UTF-16 units, as the format was first written), as UTF-8, cut at `count` bytes.
    static std::vector<uint8_t> MakeBytes(std::string_view text, size_t count);

    SaveResult<std::string> Encrypt(std::string_view text);
    SaveResult<std::string> Decrypt(std::string_view base64);
    // As Decrypt, into `plain` (reused between calls); the error, or empty on success.
    std::string DecryptInto(std::string_view base64, std::string& plain);

private:
    bool Restart(bool encrypt);

    struct ContextDeleter {
        void operator()(evp_cipher_ctx_st* context) const;
    };
    std::unique_ptr<evp_cipher_ctx_st, ContextDeleter> encrypt_;
    std::unique_ptr<evp_cipher_ctx_st, ContextDeleter> decrypt_;
    std::array<uint8_t, kKeyBytes> key_{};
    std::array<uint8_t, kVectorBytes> vector_{};
    bool cbc_ = false;
    bool failed_ = false;
    std::vector<uint8_t> cipherText_;
};
