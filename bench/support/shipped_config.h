#pragma once
// The configuration shipped with the game, as text, for benchmarks that play or read it.

#include <fstream>
#include <sstream>
#include <string>

#include "engine/app_folder.h"

namespace bench_support {

inline std::string ShippedConfigText() {
    std::ifstream in(engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace bench_support
