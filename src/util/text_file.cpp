/*
 * Loads a whole file as text, or explains in words why it cannot. ReadTextFile checks kind and
 * size before opening the file and passes the bytes to LooksLikeText afterwards; Printable makes
 * control characters visible.
 */
#include "util/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace util {

bool LooksLikeText(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') return false;
            ++i;
            continue;
        }
        // The lead byte tells how many continuation bytes follow: 0xC3 announces one, 0xE2 two. A
        // continuation byte in lead position gives -1 and fails.
        const int more = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // A sequence cut off by the end of the data is refused here, before the loop could read
        // past it.
        if (more < 0 || i + static_cast<size_t>(more) >= bytes.size()) return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            // A line feed becomes the four characters \x0A. Bytes from 0x80 up are copied as they
            // are, which keeps UTF-8 letters whole.
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool ReadTextFile(const std::filesystem::path& file, std::uintmax_t maxBytes, const std::string& kind,
                  std::string& text, std::string& why) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        why = "cannot be read: " + (ec ? ec.message() : std::string("No such file or directory"));
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        why = "is a folder, not ";
        why += kind;
        return false;
    }
    // This must come before the open, since opening a pipe can block.
    if (!std::filesystem::is_regular_file(status)) {
        why = "is not a file (a pipe or a device)";
        return false;
    }
    if (std::filesystem::file_size(file, ec) > maxBytes) {
        why = "is larger than ";
        why.append(kind).append(" can be (").append(std::to_string(maxBytes >> 20)).append(" MB)");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The text is replaced before it is judged, so callers may use it only when the result is
    // true.
    text = bytes.str();
    if (!LooksLikeText(text)) {
        why = "is not a text file, so not ";
        why += kind;
        return false;
    }
    return true;
}

}  // namespace util
