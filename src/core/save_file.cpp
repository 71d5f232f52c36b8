#include "core/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>

#include "core/device_clock.h"
#include "core/game_ticks.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxPrefixBytes = 5;  ///< a 32-bit length takes at most five 7-bit groups

/// Writes all of `bytes` to the open file `fd` from its start, cuts the file to their
/// length when it was longer, and flushes it to the disk; closes it.
bool WriteAndFlush(int fd, std::string_view bytes, std::string& error, off_t oldSize = 0) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if ((oldSize > static_cast<off_t>(bytes.size()) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) ||
        ::fsync(fd) != 0) {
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

/// Creates a new file at `path` (never opening one that is there, nor following a link
/// planted at that name) and writes all of `bytes` to it, flushed to the disk. A file
/// left at that name by an earlier run is removed first (removing a link never touches
/// what it points to).
bool WriteDurably(const fs::path& path, std::string_view bytes, std::string& error) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0) fd = ::open(path.c_str(), kFlags, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    return WriteAndFlush(fd, bytes, error);
}

/// Which file a name stands for: the same device and inode.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId&) const = default;
};

/// The file at `path` when it is a plain file with no other name, for writing over:
/// opened without following a link, and still the file `expected` names once open.
/// -1 when it is anything else (a link, a second name of another file, a folder).
int OpenOwnSpare(const fs::path& path, const FileId& expected, off_t& size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || FileId{st.st_dev, st.st_ino} != expected) {
        ::close(fd);
        return -1;
    }
    size = st.st_size;
    return fd;
}

/// Saves are padded with zeros to whole blocks of this size: a save a few bytes longer
/// or shorter than the last then keeps the file's size, and writing over the spare
/// file changes only its contents, which is far cheaper to flush than a new length.
constexpr size_t kBlockBytes = 4096;

/// An open file, closed when it goes.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

/// Opens a save for reading. A pipe or a device in its place is opened without waiting
/// for a writer and refused; a folder or a file without permission is an access error.
Fd OpenForReading(const fs::path& path) {
    const std::string name = path.filename().string();
    Fd f;
    f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (f.fd < 0) {
        const int err = errno;
        if (err == ENOENT) throw SaveFileError(name + " is missing");
        throw SaveFileAccessError(name + " cannot be opened: " + std::strerror(err));
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) throw SaveFileAccessError(name + " cannot be opened: " + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) throw SaveFileAccessError(name + " cannot be opened: " + std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) throw SaveFileError(name + " is not a file (a pipe or a device stands in its place)");
    return f;
}

/// Reads up to `n` bytes (fewer only at the end of the file).
std::string ReadUpTo(int fd, size_t n, const std::string& name) {
    std::string out(n, '\0');
    size_t done = 0;
    while (done < n) {
        const ssize_t got = ::read(fd, out.data() + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw SaveFileError(name + " cannot be read: " + std::strerror(errno));
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    out.resize(done);
    return out;
}

/// The whole of a small file (a backup copied where the folder takes no hard links).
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

/// What this run did to one save file.
struct SessionFile {
    bool backupKept = false;  ///< the file the session found is the backup now
    std::string written;      ///< the bytes this run last put there (empty: none yet)
    /// The file the last save swapped out to the temporary name, written over by the
    /// next save instead of a new file being made and the old one dropped each time.
    std::optional<FileId> spare;
};

/// Whether the folder's file system swaps two names in one step; learnt at the first
/// save that tries.
bool& CanExchange() {
    static bool can = true;
    return can;
}

/// Puts `temp` at `path` in one step. Where the file system allows it, the two names
/// are swapped, so that the replaced file stays at the temporary name for the next
/// save to write over; otherwise the replaced file is dropped by a plain rename.
/// Either way a crash leaves `path` holding the old or the new file, never a mix.
bool Replace(const fs::path& temp, const fs::path& path, bool swap, std::optional<FileId>& spare,
             std::string& error) {
    spare.reset();
    if (swap && CanExchange()) {
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
            struct stat st {};
            if (::lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode)) spare = FileId{st.st_dev, st.st_ino};
            return true;
        }
        if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP || errno == EXDEV) CanExchange() = false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

std::map<fs::path, SessionFile>& Session() {
    static std::map<fs::path, SessionFile> files;
    return files;
}

/// The file at `path` holds exactly `bytes`: the same size, then the same contents. A
/// read of bytes the run just wrote comes from memory, and costs far less than checking
/// that they decrypt and parse.
bool StillHolds(const fs::path& path, const std::string& bytes) {
    if (bytes.empty()) return false;
    try {
        Fd f = OpenForReading(path);
        struct stat st {};
        if (::fstat(f.fd, &st) != 0 || static_cast<uint64_t>(st.st_size) != bytes.size()) return false;
        return ReadUpTo(f.fd, bytes.size(), path.filename().string()) == bytes;
    } catch (const SaveFileError&) {
        return false;
    }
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

std::string SaveFile::FileBytes(std::string_view text) {
    std::string bytes = Frame(text);
    bytes.resize((bytes.size() + kBlockBytes - 1) / kBlockBytes * kBlockBytes, '\0');
    return bytes;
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

std::string SaveFile::ReadText(const fs::path& path) {
    const std::string name = path.filename().string();
    Fd f = OpenForReading(path);
    // The prefix first, then only the text it announces: a tail after it is never read.
    const std::string head = ReadUpTo(f.fd, kMaxPrefixBytes, name);
    uint64_t length = 0;
    size_t used = 0;
    for (int shift = 0;; shift += 7) {
        if (used >= head.size()) {
            if (head.size() < kMaxPrefixBytes) throw SaveFileError("the file ends inside its length prefix");
            throw SaveFileError("the length prefix is longer than five bytes");
        }
        const auto b = static_cast<unsigned char>(head[used++]);
        length |= static_cast<uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    if (length > kMaxTextBytes)
        throw SaveFileError("the length prefix announces " + std::to_string(length) + " bytes, more than a save holds");
    std::string text = head.substr(used);
    if (text.size() > length) text.resize(static_cast<size_t>(length));
    else text += ReadUpTo(f.fd, static_cast<size_t>(length) - text.size(), name);
    if (text.size() < length)
        throw SaveFileError("the file is shorter than its length prefix says (" + std::to_string(text.size()) +
                            " of " + std::to_string(length) + " bytes)");
    return text;
}

fs::path SaveFile::BackupPath(const fs::path& path) { return path.string() + ".bak"; }
fs::path SaveFile::TempPath(const fs::path& path) { return path.string() + ".tmp"; }

void SaveFile::ForgetSession() { Session().clear(); }

bool SaveFile::WriteText(const fs::path& path, std::string_view text, const ReadsBack& readsBack) {
    const fs::path temp = TempPath(path);
    std::string error;
    std::error_code ec;
    std::string framed = FileBytes(text);
    SessionFile& session = Session()[path];
    // The file the last save replaced is written over when it is still the one left
    // there; anything else at that name is removed and a new file made.
    off_t spareSize = 0;
    const int spare = session.spare ? OpenOwnSpare(temp, *session.spare, spareSize) : -1;
    session.spare.reset();
    if (spare >= 0 ? !WriteAndFlush(spare, framed, error, spareSize) : !WriteDurably(temp, framed, error)) {
        engine::Log().error("cannot save {}: {}; the previous file is kept", path.filename().string(), error);
        fs::remove(temp, ec);
        return false;
    }
    const bool exists = fs::exists(path, ec);
    bool newName = false;  ///< a name that stays in the folder: the folder is flushed too
    if (!exists) {
        newName = true;
    } else if (StillHolds(path, session.written) || !readsBack || readsBack(path)) {
        // Once per session: the backup stays the file this session started from.
        if (!session.backupKept && KeepAsBackup(path)) {
            session.backupKept = true;
            newName = true;
        }
    } else {
        engine::Log().warn("{} in place does not read back; it is set aside, not overwritten",
                           path.filename().string());
        if (MoveAside(path).empty()) {
            engine::Log().error("cannot save {}: the unreadable file in place cannot be set aside",
                                path.filename().string());
            fs::remove(temp, ec);
            return false;
        }
        newName = true;
    }
    // Only a plain file still at its place is swapped out; a link there is replaced.
    struct stat inPlace {};
    const bool swap = exists && !newName && ::lstat(path.c_str(), &inPlace) == 0 && S_ISREG(inPlace.st_mode);
    if (!Replace(temp, path, swap, session.spare, error)) {
        engine::Log().error("cannot save {}: {}; the previous file is kept", path.filename().string(), error);
        fs::remove(temp, ec);
        return false;
    }
    session.written = std::move(framed);
    if (newName) SyncFolder(path.parent_path());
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
