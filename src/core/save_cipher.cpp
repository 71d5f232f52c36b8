/*
 * Turns save text into Base64 of AES-256-CBC cipher text and back, using OpenSSL. Encrypt reduces
 * the text to ASCII, encrypts and encodes it; Decrypt checks and undoes these steps in reverse,
 * and needs the same key and IV. The reduction loses information: characters outside ASCII come
 * back as '?'. Bad input and OpenSSL failures are thrown as SaveCipherError, while an unusable
 * setting is logged and replaced by the default.
 */
#include "core/save_cipher.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <memory>

#include "engine/log.h"

namespace {

constexpr const char* kDefaultKey = "7D3F19C6B2E58A40D1F7C93E6B05A28D";
constexpr const char* kDefaultIv = "9081726354091827";

// Lets the unique_ptr free the context on the throwing paths too.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// OpenSSL gets bare pointers and reads 32 and 16 bytes from them without knowing the real lengths,
// so a shorter string would be read past its end.
void CheckKeyAndIv(std::string_view key, std::string_view iv) {
    if (key.size() != SaveCipher::kKeyLength || iv.size() != SaveCipher::kIvLength)
        throw SaveCipherError("the save key must be 32 characters and the IV 16");
}

/// A UTF-8 text as ASCII: each character outside ASCII becomes one '?'.
std::string ToAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The bytes must be unsigned, or those above 0x7F could compare as negative and pass for
    // ASCII. For the bytes C3 A9, C3 yields '?' and A9 is dropped.
    for (unsigned char c : text) {
        if (c < 0x80) out.push_back(static_cast<char>(c));
        else if ((c & 0xC0) != 0x80) out.push_back('?');  // lead byte; continuation bytes vanish
    }
    return out;
}

// An empty variable counts as unset. The length is counted in bytes.
std::string SettingOr(const char* name, const char* fallback, size_t length) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    if (std::string_view(value).size() != length) {
        engine::Log().error("{} is set but is not {} characters long; the saves use the built-in default instead",
                            name, length);
        return fallback;
    }
    return value;
}

}  // namespace

std::string SaveCipher::Base64Encode(std::string_view bytes) {
    // Four characters for each three bytes begun: 4 bytes need 8. The encoder also writes a
    // closing zero, which lands on the string's own terminator and is not counted in n.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string SaveCipher::Base64Decode(std::string_view text) {
    // OpenSSL's block decoder forgives blanks and miscounts padding; be strict first.
    if (text.size() % 4 != 0) throw SaveCipherError("Base64 text length is not a multiple of 4");
    // Counts up to three so that too much padding can be told from the two that are allowed.
    size_t pad = 0;
    while (pad < 3 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    if (pad > 2) throw SaveCipherError("Base64 text has too much padding");
    // Stops before the padding, so a '=' anywhere earlier is rejected as well.
    for (size_t i = 0; i + pad < text.size(); ++i) {
        const char c = text[i];
        const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                           c == '/';
        if (!alpha) throw SaveCipherError("Base64 text holds a character outside the alphabet");
    }
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text),
                                  static_cast<int>(text.size()));
    if (n < 0) throw SaveCipherError("Base64 text does not decode");
    // The decoder counts padding as decoded bytes: "QQ==" gives n = 3, and taking off the 2 leaves
    // the single byte "A".
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

std::string SaveCipher::Encrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    CheckKeyAndIv(key, iv);
    const std::string ascii = ToAscii(plain);
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    // Padding adds 1 to 16 bytes, so 16 characters become 32 bytes of cipher text; the extra room
    // covers that, and the resize below cuts the rest.
    std::string cipher(ascii.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int len = 0, tail = 0;
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out, &len, Bytes(ascii), static_cast<int>(ascii.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out + len, &tail) != 1)
        throw SaveCipherError("AES encryption failed");
    cipher.resize(static_cast<size_t>(len + tail));
    return Base64Encode(cipher);
}

std::string SaveCipher::Decrypt(std::string_view base64, std::string_view key, std::string_view iv) {
    CheckKeyAndIv(key, iv);
    const std::string cipher = Base64Decode(base64);
    // Encrypt pads even an empty text to one block, so an empty or uneven cipher text cannot have
    // come from it.
    if (cipher.empty() || cipher.size() % 16 != 0) throw SaveCipherError("cipher text is not whole AES blocks");
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    std::string plain(cipher.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int len = 0, tail = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &len, Bytes(cipher), static_cast<int>(cipher.size())) != 1)
        throw SaveCipherError("AES decryption failed");
    // The padding is checked only in this last step, hence its own message, apart from failures of
    // the calls before.
    if (EVP_DecryptFinal_ex(ctx.get(), out + len, &tail) != 1)
        throw SaveCipherError("bad padding after decryption (damaged text or another key)");
    plain.resize(static_cast<size_t>(len + tail));
    return ToAscii(plain);
}

// Both settings are read from the environment at each call, not cached.
std::string SaveCipher::KeyFromSettings() { return SettingOr(kKeySetting, kDefaultKey, kKeyLength); }
std::string SaveCipher::IvFromSettings() { return SettingOr(kIvSetting, kDefaultIv, kIvLength); }
