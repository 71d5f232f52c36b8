#include "engine/ui/text_case.h"

namespace engine {
namespace {

bool IsLatinLower(unsigned char lead, unsigned char next) {
    // U+00E0..U+00FE (except the division sign) in UTF-8: C3 A0..C3 BE.
    return lead == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7;
}

}  // namespace

std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 32);
        else if (i + 1 < out.size() && IsLatinLower(c, static_cast<unsigned char>(out[i + 1])))
            out[i + 1] = static_cast<char>(static_cast<unsigned char>(out[i + 1]) - 0x20), ++i;
    }
    return out;
}

}  // namespace engine
