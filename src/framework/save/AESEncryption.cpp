/*
 * Each call builds a cipher for its one text and drops it afterwards, so the key schedule is set
 * up anew every time; for many texts under one key, holding an AESCipher saves that work.
 */
#include "framework/save/AESEncryption.h"

#include "framework/save/AESCipher.h"

SaveResult<std::string> AESEncryption::AESEncrypt(std::string_view Data, std::string_view Key,
                                                  std::string_view Vector) {
    return AESCipher(Key, Vector).Encrypt(Data);
}

SaveResult<std::string> AESEncryption::AESEncrypt(std::string_view Data, std::string_view Key) {
    return AESCipher(Key).Encrypt(Data);
}

SaveResult<std::string> AESEncryption::AESDecrypt(std::string_view Data, std::string_view Key,
                                                  std::string_view Vector) {
    return AESCipher(Key, Vector).Decrypt(Data);
}

SaveResult<std::string> AESEncryption::AESDecrypt(std::string_view Data, std::string_view Key) {
    return AESCipher(Key).Decrypt(Data);
}
