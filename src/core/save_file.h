#pragma once
// One save file on disk: a length-prefixed text (the byte count in 7-bit groups, least
// significant first, high bit set while more follow), then the text; a reader reads
// exactly one such text and ignores any bytes after it. The writer pads the file with
// zeros to a whole number of 4 KiB blocks.
//
// Writing never leaves a half-written file behind: the text goes to a temporary file
// in the same folder ("GD.jto.tmp"), is flushed to the disk, and takes the old file's
// place in one step. A crash at any moment leaves either the old or the new file in
// place. Where the file system can swap two names in one step, the old file is swapped
// to the temporary name and the next save of the run writes over it there, so a run's
// saves neither make nor drop a file each time; the temporary name then holds the save
// before the last one, which nothing reads.
//
// The backup ("GD.jto.bak") is the file as the session found it: the first save of a
// run that replaces a good file keeps that file as the backup, and the later saves of
// the run leave the backup alone. A file that still holds exactly the bytes this run
// wrote there last is known to be good and is not decrypted and checked again; any
// other file in place is. The folder itself is flushed only when a save left a new
// name in it (the first file, a backup, a damaged file set aside): replacing a file
// by rename needs no more than the file's own flush.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

/// A file whose length prefix or text cannot be read (cut short, prefix too long), or
/// that is no file at all (a pipe or a device in its place): its contents are lost.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A file that is there but cannot be opened, for a reason that is not damage (no
/// permission, a folder in its place): whatever it holds may still be the player's, so
/// it is left where it is. The message names the file and the system's reason.
class SaveFileAccessError : public SaveFileError {
public:
    using SaveFileError::SaveFileError;
};

class SaveFile {
public:
    /// Whether a file's contents are still a good save (used to decide whether the
    /// file about to be replaced becomes the backup).
    using ReadsBack = std::function<bool(const std::filesystem::path&)>;

    /// The length prefix and the text.
    static std::string Frame(std::string_view text);
    /// What a save of `text` puts in its file: the framed text, padded with zeros to a
    /// whole number of blocks.
    static std::string FileBytes(std::string_view text);
    /// The first length-prefixed text of `bytes`; throws SaveFileError.
    static std::string Unframe(std::string_view bytes);

    /// The largest text a save may announce; a larger prefix is damage, not a save.
    static constexpr size_t kMaxTextBytes = 8u << 20;

    /// The first length-prefixed text of the file, reading no more than its prefix
    /// announces. Throws SaveFileAccessError when the file is there but cannot be opened
    /// (permission, a folder), SaveFileError when it is missing, is not a regular file
    /// (never waiting on a pipe or a device), or cannot be read as a save.
    static std::string ReadText(const std::filesystem::path& path);
    /// Writes `text` durably at `path` as described above. A file in place that no
    /// longer reads back is moved aside rather than replaced; `readsBack` is asked only
    /// about a file this run did not write. On failure the old file
    /// stays untouched, an error line says why, and the answer is false. The temporary
    /// file is a new file, or the plain file this run itself swapped out there last
    /// (with no other name); never a link planted at its name, and a link at `path`
    /// itself is replaced, never written through.
    static bool WriteText(const std::filesystem::path& path, std::string_view text, const ReadsBack& readsBack);

    /// Forgets what this run wrote and which backups it kept: the next save of each file
    /// is treated as the first of a new session (a restart, in the tests).
    static void ForgetSession();

    static std::filesystem::path BackupPath(const std::filesystem::path& path);
    static std::filesystem::path TempPath(const std::filesystem::path& path);
    /// Renames a file that cannot be read to "<name>.damaged-YYYYMMDD-HHMMSS" (with a
    /// counter when that name is taken) so it is never overwritten; returns the new
    /// path, or an empty one (with an error line) when the rename failed.
    static std::filesystem::path MoveAside(const std::filesystem::path& path);
};
