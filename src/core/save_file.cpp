#include "core/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/device_clock.h"
#include "core/game_ticks.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxPrefixBytes = 5;  ///< a 32-bit length takes at most five 7-bit groups

/// Writes all of `bytes` to a new file at `path` and flushes it to the disk.
bool WriteDurably(const fs::path& path, std::string_view bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

/// Makes the renames in a folder durable.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SaveFileError("cannot open " + path.filename().string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The current file becomes the backup: a second name for the same bytes when the
/// folder allows it (nothing copied, and the file never leaves its place), a copy otherwise.
bool KeepAsBackup(const fs::path& path) {
    const fs::path backup = SaveFile::BackupPath(path);
    const fs::path staged = backup.string() + ".tmp";
    std::error_code ec;
    fs::remove(staged, ec);
    fs::create_hard_link(path, staged, ec);
    if (ec) {
        std::string error;
        std::string bytes;
        try {
            bytes = ReadAll(path);
        } catch (const SaveFileError& e) {
            engine::Log().error("cannot keep a backup of {}: {}", path.filename().string(), e.what());
            return false;
        }
        if (!WriteDurably(staged, bytes, error)) {
            engine::Log().error("cannot keep a backup of {}: {}", path.filename().string(), error);
            fs::remove(staged, ec);
            return false;
        }
    }
    fs::rename(staged, backup, ec);
    if (ec) {
        engine::Log().error("cannot keep a backup of {}: {}", path.filename().string(), ec.message());
        fs::remove(staged, ec);
        return false;
    }
    return true;
}

}  // namespace

std::string SaveFile::Frame(std::string_view text) {
    std::string out;
    out.reserve(text.size() + kMaxPrefixBytes);
    uint32_t n = static_cast<uint32_t>(text.size());
    while (n >= 0x80) {
        out.push_back(static_cast<char>((n & 0x7F) | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<char>(n));
    out.append(text);
    return out;
}

std::string SaveFile::Unframe(std::string_view bytes) {
    uint64_t length = 0;
    size_t i = 0;
    for (int shift = 0;; shift += 7) {
        if (i >= bytes.size()) throw SaveFileError("the file ends inside its length prefix");
        if (i >= kMaxPrefixBytes) throw SaveFileError("the length prefix is longer than five bytes");
        const auto b = static_cast<unsigned char>(bytes[i++]);
        length |= static_cast<uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    if (length > 0x7FFFFFFF) throw SaveFileError("the length prefix is out of range");
    if (length > bytes.size() - i)
        throw SaveFileError("the file is shorter than its length prefix says (" + std::to_string(bytes.size() - i) +
                            " of " + std::to_string(length) + " bytes)");
    return std::string(bytes.substr(i, static_cast<size_t>(length)));
}

std::string SaveFile::ReadText(const fs::path& path) { return Unframe(ReadAll(path)); }

fs::path SaveFile::BackupPath(const fs::path& path) { return path.string() + ".bak"; }
fs::path SaveFile::TempPath(const fs::path& path) { return path.string() + ".tmp"; }

bool SaveFile::WriteText(const fs::path& path, std::string_view text, const ReadsBack& readsBack) {
    const fs::path temp = TempPath(path);
    std::string error;
    std::error_code ec;
    if (!WriteDurably(temp, Frame(text), error)) {
        engine::Log().error("cannot save {}: {}; the previous file is kept", path.filename().string(), error);
        fs::remove(temp, ec);
        return false;
    }
    if (fs::exists(path, ec)) {
        if (!readsBack || readsBack(path)) {
            KeepAsBackup(path);
        } else {
            engine::Log().warn("{} in place does not read back; it is set aside, not overwritten",
                               path.filename().string());
            if (MoveAside(path).empty()) {
                engine::Log().error("cannot save {}: the unreadable file in place cannot be set aside",
                                    path.filename().string());
                fs::remove(temp, ec);
                return false;
            }
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        engine::Log().error("cannot save {}: {}; the previous file is kept", path.filename().string(), ec.message());
        fs::remove(temp, ec);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

fs::path SaveFile::MoveAside(const fs::path& path) {
    char stamp[32];
    game_ticks::FormatCompact(DeviceClock::LocalNow(), stamp);
    const std::string base = path.string() + ".damaged-" + stamp;
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        engine::Log().error("cannot set aside the damaged {}: {}", path.filename().string(), ec.message());
        return {};
    }
    SyncFolder(path.parent_path());
    return target;
}
