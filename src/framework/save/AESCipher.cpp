/*
 * Encrypts text with AES-256 and returns it as Base64, and reverses that; the two constructors
 * choose ECB or, with a vector, CBC. Each constructor turns its strings into bytes of fixed
 * length, sets up one context per direction and wipes the key. Restart has to run before each
 * text, and failures come back as error texts. Both directions share cipherText_ as their work
 * buffer, so one object can serve only one call at a time.
 */
#include "framework/save/AESCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>

#include "engine/Utf8.h"
#include "framework/Base64.h"

namespace {

// OpenSSL takes int lengths: larger texts go through in slices.
constexpr size_t kSlice = size_t{1} << 30;

// How many UTF-16 units the UTF-8 text counts: one per character, two past U+FFFF.
size_t Utf16Units(std::string_view text) {
    size_t units = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Continuation bytes are skipped and a lead byte from 0xF0 up counts twice: a two-byte
        // letter gives 1 unit, a four-byte emoji 2.
        if ((c & 0xC0) == 0x80) continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

void AESCipher::ContextDeleter::operator()(evp_cipher_ctx_st* context) const {
    EVP_CIPHER_CTX_free(context);  // cleanses the key schedule
}

// Pads with spaces by UTF-16 units, then cuts by bytes to exactly `count`. With count 32, "abc"
// gets 29 spaces; a single two-byte letter gets 31, making 33 bytes, and the last space is cut.
std::vector<uint8_t> AESCipher::MakeBytes(std::string_view text, size_t count) {
    // Room for everything up front: a buffer that moved would leave key bytes behind.
    std::vector<uint8_t> bytes;
    bytes.reserve(std::max(text.size(), count) + count);
    bytes.assign(text.begin(), text.end());
    const size_t units = Utf16Units(text);
    if (units < count) bytes.resize(bytes.size() + (count - units), ' ');
    // Every unit takes at least one byte, so there are at least `count` bytes now.
    if (bytes.size() > count) OPENSSL_cleanse(bytes.data() + count, bytes.size() - count);
    bytes.resize(count, ' ');
    return bytes;
}

AESCipher::AESCipher(std::string_view key) : encrypt_(EVP_CIPHER_CTX_new()), decrypt_(EVP_CIPHER_CTX_new()) {
    std::vector<uint8_t> bytes = MakeBytes(key, kKeyBytes);
    std::copy(bytes.begin(), bytes.end(), key_.begin());
    // A plain fill could be optimised away on memory about to be freed; OPENSSL_cleanse is not.
    OPENSSL_cleanse(bytes.data(), bytes.size());
    const EVP_CIPHER* cipher = EVP_aes_256_ecb();
    // The chain stops at the first failure, so a null context never reaches an init call. The
    // constructor reports nothing itself: Encrypt and DecryptInto check failed_ and return an
    // error.
    failed_ = !encrypt_ || !decrypt_ ||
              EVP_EncryptInit_ex(encrypt_.get(), cipher, nullptr, key_.data(), nullptr) != 1 ||
              EVP_DecryptInit_ex(decrypt_.get(), cipher, nullptr, key_.data(), nullptr) != 1;
    // ECB needs the key no more: the contexts keep their schedules.
    OPENSSL_cleanse(key_.data(), key_.size());
}

AESCipher::AESCipher(std::string_view key, std::string_view vector)
    : encrypt_(EVP_CIPHER_CTX_new()), decrypt_(EVP_CIPHER_CTX_new()), cbc_(true) {
    std::vector<uint8_t> keyBytes = MakeBytes(key, kKeyBytes);
    std::vector<uint8_t> vectorBytes = MakeBytes(vector, kVectorBytes);
    std::copy(keyBytes.begin(), keyBytes.end(), key_.begin());
    std::copy(vectorBytes.begin(), vectorBytes.end(), vector_.begin());
    OPENSSL_cleanse(keyBytes.data(), keyBytes.size());
    OPENSSL_cleanse(vectorBytes.data(), vectorBytes.size());
    const EVP_CIPHER* cipher = EVP_aes_256_cbc();
    failed_ = !encrypt_ || !decrypt_ ||
              EVP_EncryptInit_ex(encrypt_.get(), cipher, nullptr, key_.data(), vector_.data()) != 1 ||
              EVP_DecryptInit_ex(decrypt_.get(), cipher, nullptr, key_.data(), vector_.data()) != 1;
    // The vector is kept, unlike the key, because Restart passes it in again for every text.
    OPENSSL_cleanse(key_.data(), key_.size());
}

AESCipher::~AESCipher() {
    OPENSSL_cleanse(key_.data(), key_.size());
    OPENSSL_cleanse(vector_.data(), vector_.size());
}

// Every text starts from the vector again; the key schedule stays.
bool AESCipher::Restart(bool encrypt) {
    EVP_CIPHER_CTX* context = encrypt ? encrypt_.get() : decrypt_.get();
    const uint8_t* vector = cbc_ ? vector_.data() : nullptr;
    // The null cipher and key keep what the constructor set; the call also drops data left in the
    // context by a text that failed halfway.
    return encrypt ? EVP_EncryptInit_ex(context, nullptr, nullptr, nullptr, vector) == 1
                   : EVP_DecryptInit_ex(context, nullptr, nullptr, nullptr, vector) == 1;
}

SaveResult<std::string> AESCipher::Encrypt(std::string_view text) {
    if (failed_ || !Restart(true)) return SaveError{"the cipher could not be set up"};
    // Padding adds 1 to 16 bytes, so 5 bytes become 16 and 16 become 32; the extra room takes it.
    cipherText_.resize(text.size() + EVP_MAX_BLOCK_LENGTH);
    size_t written = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t offset = 0; offset < text.size(); offset += kSlice) {
        const int n = static_cast<int>(std::min(kSlice, text.size() - offset));
        int out = 0;
        if (EVP_EncryptUpdate(encrypt_.get(), cipherText_.data() + written, &out, in + offset, n) != 1)
            return SaveError{"encryption failed"};
        written += static_cast<size_t>(out);
    }
    int out = 0;
    if (EVP_EncryptFinal_ex(encrypt_.get(), cipherText_.data() + written, &out) != 1)
        return SaveError{"encryption failed"};
    written += static_cast<size_t>(out);
    return Base64::Encode(std::span<const uint8_t>(cipherText_.data(), written));
}

SaveResult<std::string> AESCipher::Decrypt(std::string_view base64) {
    std::string plain;
    std::string error = DecryptInto(base64, plain);
    if (!error.empty()) return SaveError{std::move(error)};
    return plain;
}

// An empty return means success, so each failure text must be non-empty; plain is left empty on
// failure.
std::string AESCipher::DecryptInto(std::string_view base64, std::string& plain) {
    plain.clear();
    if (failed_ || !Restart(false)) return "the cipher could not be set up";
    if (!Base64::DecodeInto(base64, cipherText_)) return "the text is not Base64";
    if (cipherText_.empty() || cipherText_.size() % 16 != 0) return "the ciphertext is not whole blocks";
    plain.resize(cipherText_.size() + EVP_MAX_BLOCK_LENGTH);
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    size_t written = 0;
    for (size_t offset = 0; offset < cipherText_.size(); offset += kSlice) {
        const int n = static_cast<int>(std::min(kSlice, cipherText_.size() - offset));
        int got = 0;
        if (EVP_DecryptUpdate(decrypt_.get(), out + written, &got, cipherText_.data() + offset, n) != 1) {
            plain.clear();
            return "decryption failed";
        }
        written += static_cast<size_t>(got);
    }
    // The last block is held back until its padding can be checked: for 32 bytes the loop writes
    // 16, and this step adds 0 to 15.
    int got = 0;
    if (EVP_DecryptFinal_ex(decrypt_.get(), out + written, &got) != 1) {
        OPENSSL_cleanse(plain.data(), plain.size());
        plain.clear();
        return "the key or vector does not fit (bad padding)";
    }
    plain.resize(written + static_cast<size_t>(got));
    // A wrong key can still give valid padding by chance, so the text is checked as well. As a
    // result, bytes that are not UTF-8 can be encrypted but not read back.
    if (!engine::Utf8::IsValid(plain)) {
        plain.clear();
        return "the key or vector does not fit (the text is not UTF-8)";
    }
    return {};
}
