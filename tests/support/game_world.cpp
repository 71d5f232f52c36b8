/*
 * Feeds the shipped configuration and text table to the game's static controllers, reading each
 * file whole into a string before it is parsed.
 */
#include "support/game_world.h"

#include <fstream>
#include <sstream>

#include "core/dt_ctr.h"
#include "core/localization_ctr.h"
#include "data/client_datas.h"
#include "data/config_json.h"
#include "engine/app_folder.h"
#include "game/game_statics.h"

namespace testing_support {

void ResetGame() { ResetGameStatics(); }

void LoadShippedConfig() {
    std::ifstream in(engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json");
    std::stringstream text;
    text << in.rdbuf();
    // The parsed configuration goes in first; the roots are bound and the player's data
    // initialised after it, because that data is linked to it.
    DTCtr::GC = datajson::ParseGameConfigs(text.str());
    DTCtr::BindRoots();
    DTCtr::GD.Ini();
}

void LoadShippedTexts() {
    std::ifstream table(engine::AppFolder::AssetsDir() / LocalizationCtr::kTableFile);
    std::stringstream text;
    text << table.rdbuf();
    LocalizationCtr::LoadTable(text.str());
}

}  // namespace testing_support
