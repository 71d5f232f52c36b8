// The reader of the configuration (the local file and the backend's "CF" text).
//
// Whatever it accepts, its writer writes back, and reading that again gives the same
// configuration: writing it once more gives the very same text. Anything it refuses is
// refused with its own error (ReadError), never another exception or a crash.

#include <string>

#include "data/config_json.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ConfigDatas::GameConfigs gc;
    try {
        gc = datajson::ParseGameConfigs(fuzz::AsText(data, size));
    } catch (const datajson::ReadError&) {
        return 0;
    }
    const std::string written = datajson::WriteGameConfigs(gc);
    ConfigDatas::GameConfigs again;
    try {
        again = datajson::ParseGameConfigs(written);
    } catch (const datajson::ReadError& e) {
        fuzz::Fail("what the writer writes, the reader reads", written, e.what());
    }
    FUZZ_CHECK_EQ(written, datajson::WriteGameConfigs(again), "the configuration reads back the same");
    return 0;
}
