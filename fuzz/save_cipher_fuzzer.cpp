// The cipher of the save files, both ways, with the game's key and IV.
//
// The input taken as a save's Base64 text: what decrypts, encrypts again to a text that
// decrypts to the same plain text; what Base64 accepts, encodes to a text that decodes
// the same. The input taken as cipher bytes (wrapped in Base64 here, to reach the cipher
// past the alphabet check): refused or decrypted, never a crash. The input taken as a
// plain text: it encrypts to whole blocks and decrypts to its ASCII form.

#include <string>

#include "core/save_cipher.h"
#include "fuzz_support.h"

namespace {

const std::string& Key() {
    static const std::string k = SaveCipher::KeyFromSettings();
    return k;
}
const std::string& Iv() {
    static const std::string v = SaveCipher::IvFromSettings();
    return v;
}

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

void AsSaveText(std::string_view text) {
    std::string decoded;
    try {
        decoded = SaveCipher::Base64Decode(text);
    } catch (const SaveCipherError&) {
        return;
    }
    FUZZ_CHECK_EQ(decoded, SaveCipher::Base64Decode(SaveCipher::Base64Encode(decoded)),
                  "Base64 that decodes encodes to a text that decodes the same");
    FUZZ_CHECK(decoded.size() == text.size() / 4 * 3 - (text.size() - text.find_last_not_of('=') - 1) ||
                   text.empty(),
               "Base64 decodes to three bytes per four characters, less the padding");
    std::string plain;
    try {
        plain = SaveCipher::Decrypt(text, Key(), Iv());
    } catch (const SaveCipherError&) {
        return;
    }
    FUZZ_CHECK(IsAscii(plain), "a decrypted save text is ASCII");
    FUZZ_CHECK_EQ(plain, SaveCipher::Decrypt(SaveCipher::Encrypt(plain, Key(), Iv()), Key(), Iv()),
                  "a decrypted text encrypts again to one that decrypts the same");
}

void AsCipherBytes(std::string_view bytes) {
    try {
        const std::string plain = SaveCipher::Decrypt(SaveCipher::Base64Encode(bytes), Key(), Iv());
        FUZZ_CHECK(bytes.size() % 16 == 0 && !bytes.empty(), "only whole AES blocks decrypt");
        FUZZ_CHECK(plain.size() < bytes.size(), "the padding is taken off");
    } catch (const SaveCipherError&) {
    }
}

void AsPlainText(std::string_view plain) {
    const std::string sealed = SaveCipher::Encrypt(plain, Key(), Iv());
    const std::string cipher = SaveCipher::Base64Decode(sealed);
    FUZZ_CHECK(cipher.size() % 16 == 0 && !cipher.empty(), "encryption gives whole AES blocks");
    const std::string back = SaveCipher::Decrypt(sealed, Key(), Iv());
    if (IsAscii(plain)) FUZZ_CHECK_EQ(std::string(plain), back, "an ASCII text decrypts back unchanged");
    else FUZZ_CHECK(IsAscii(back) && back.size() <= plain.size(), "a text beyond ASCII comes back as ASCII");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    AsSaveText(input);
    AsCipherBytes(input);
    AsPlainText(input);
    return 0;
}
