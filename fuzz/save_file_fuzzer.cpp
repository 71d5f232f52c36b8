// The framing of the save files: a length prefix, the text, and whatever stale bytes
// follow. The input is a whole save file.
//
// Reading from memory (Unframe) and from the file (ReadText) agree: the same text, or
// both refuse. What is read frames back to a file that reads the same text, and the
// game's own write of that text reads back unchanged from disk.

#include <fstream>
#include <iterator>
#include <string>

#include "core/save_file.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

struct Result {
    bool ok = false;
    std::string text;  ///< the text, or why it was refused
};

template <class F>
Result Try(F&& read) {
    try {
        return {true, read()};
    } catch (const SaveFileError& e) {
        return {false, e.what()};
    }
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    const fs::path file = fuzz::ScratchFolder() / "GD.jto";
    fuzz::WriteFile(file, bytes);
    // Each input is the save a new run of the game finds: its first write keeps it as the
    // backup (later writes of one run leave the backup alone).
    SaveFile::ForgetSession();

    const Result memory = Try([&] { return SaveFile::Unframe(bytes); });
    const Result disk = Try([&] { return SaveFile::ReadText(file); });
    if (memory.ok != disk.ok)
        fuzz::Fail("reading from memory and from the file agree on whether this is a save",
                   memory.ok ? "read" : memory.text, disk.ok ? "read" : disk.text);
    if (!memory.ok) return 0;
    FUZZ_CHECK_EQ(memory.text, disk.text, "reading from memory and from the file give the same text");
    FUZZ_CHECK(memory.text.size() < bytes.size(), "the text is shorter than the file (a prefix comes first)");

    const std::string framed = SaveFile::Frame(memory.text);
    FUZZ_CHECK_EQ(memory.text, SaveFile::Unframe(framed), "a text framed again reads back the same");

    // The game's write: a fresh temporary file renamed over this one, the old one kept as
    // the backup; the new file holds exactly the framed text, tail gone.
    FUZZ_CHECK(SaveFile::WriteText(file, memory.text, nullptr), "writing a save succeeds");
    FUZZ_CHECK_EQ(memory.text, SaveFile::ReadText(file), "a saved text reads back unchanged from disk");
    FUZZ_CHECK_EQ(std::string(bytes), ReadBytes(SaveFile::BackupPath(file)), "the file replaced is kept as the backup");
    return 0;
}
