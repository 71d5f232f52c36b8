#pragma once
// One save file on disk: a length-prefixed text (the byte count in 7-bit groups, least
// significant first, high bit set while more follow), then the text; a reader reads
// exactly one such text and ignores any bytes after it.
//
// Writing never leaves a half-written file behind: the text goes to a temporary file
// in the same folder, is flushed to the disk, and is renamed over the old file, which
// is kept beside it as the backup ("GD.jto.bak") when it still reads back. A crash at
// any moment leaves either the old or the new file in place.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

/// A file whose length prefix or text cannot be read (cut short, prefix too long).
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveFile {
public:
    /// Whether a file's contents are still a good save (used to decide whether the
    /// file about to be replaced becomes the backup).
    using ReadsBack = std::function<bool(const std::filesystem::path&)>;

    /// The length prefix and the text.
    static std::string Frame(std::string_view text);
    /// The first length-prefixed text of `bytes`; throws SaveFileError.
    static std::string Unframe(std::string_view bytes);

    /// The first length-prefixed text of the file; throws SaveFileError when it cannot
    /// be opened or read.
    static std::string ReadText(const std::filesystem::path& path);
    /// Writes `text` durably at `path` as described above. A file in place that no
    /// longer reads back is moved aside rather than replaced. On failure the old file
    /// stays untouched, an error line says why, and the answer is false.
    static bool WriteText(const std::filesystem::path& path, std::string_view text, const ReadsBack& readsBack);

    static std::filesystem::path BackupPath(const std::filesystem::path& path);
    static std::filesystem::path TempPath(const std::filesystem::path& path);
    /// Renames a file that cannot be read to "<name>.damaged-YYYYMMDD-HHMMSS" (with a
    /// counter when that name is taken) so it is never overwritten; returns the new
    /// path, or an empty one (with an error line) when the rename failed.
    static std::filesystem::path MoveAside(const std::filesystem::path& path);
};
