#pragma once
// The cipher of the save files: AES-256-CBC with PKCS#7 padding, wrapped in standard
// Base64 (with padding, no line breaks). The key and IV bytes are the ASCII codes of two
// texts, 32 and 16 characters long, taken from the settings WAVEHOLD_SAVE_KEY and
// WAVEHOLD_SAVE_IV; their defaults are the texts every existing save file was written
// with. The texts are never logged.

#include <stdexcept>
#include <string>
#include <string_view>

/// A save text that cannot be turned back into JSON text (bad Base64, wrong key or
/// damaged cipher text, bad padding).
class SaveCipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveCipher {
public:
    static constexpr size_t kKeyLength = 32;
    static constexpr size_t kIvLength = 16;
    static constexpr const char* kKeySetting = "WAVEHOLD_SAVE_KEY";
    static constexpr const char* kIvSetting = "WAVEHOLD_SAVE_IV";

    /// Plain text (as ASCII: any other character becomes '?') to Base64 of the cipher text.
    static std::string Encrypt(std::string_view plain, std::string_view key, std::string_view iv);
    /// Base64 of a cipher text back to the plain text; throws SaveCipherError.
    static std::string Decrypt(std::string_view base64, std::string_view key, std::string_view iv);

    /// The key and IV texts from the settings: the environment variable when it holds a
    /// text of the right length, else the default (an error line names the variable, never
    /// its value, when it is set but unusable).
    static std::string KeyFromSettings();
    static std::string IvFromSettings();

    /// Standard Base64 with padding; Decode throws SaveCipherError on anything else.
    static std::string Base64Encode(std::string_view bytes);
    static std::string Base64Decode(std::string_view text);
};
