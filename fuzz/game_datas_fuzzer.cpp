// The reader of the player data (the local save's JSON and the backend's copy).
//
// Whatever it accepts, its writer writes back, and reading that again gives the same
// player data: writing it once more gives the very same text. Anything it refuses is
// refused with its own error (ReadError), never another exception or a crash.

#include <string>

#include "data/game_datas_json.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ClientDatas::GameDatas gd;
    try {
        gd = datajson::ParseGameDatas(fuzz::AsText(data, size));
    } catch (const datajson::ReadError&) {
        return 0;
    }
    const std::string written = datajson::WriteGameDatas(gd);
    ClientDatas::GameDatas again;
    try {
        again = datajson::ParseGameDatas(written);
    } catch (const datajson::ReadError& e) {
        fuzz::Fail("what the writer writes, the reader reads", written, e.what());
    }
    FUZZ_CHECK_EQ(written, datajson::WriteGameDatas(again), "the player data reads back the same");
    return 0;
}
