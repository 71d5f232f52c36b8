#pragma once
// Fixture of the data tests: a fresh game world with the shipped configuration loaded
// into the configuration root and a new player linked to it.

#include <fstream>
#include <sstream>

#include "data/client_datas.h"
#include "data/config_json.h"
#include "data/data_roots.h"
#include "data/game_configs.h"
#include "data/round_to.h"
#include "engine/app_folder.h"
#include "support/game_world.h"

namespace data_test {

inline datajson::Json ShippedConfigJson() {
    std::ifstream in(engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json");
    std::stringstream text;
    text << in.rdbuf();
    return datajson::Json::parse(text.str());
}

class DataWorld : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        DataRoots::GC() = datajson::ReadGameConfigs(ShippedConfigJson());
        DataRoots::GD().Ini();
    }

    static ConfigDatas::GameConfigs& gc() { return DataRoots::GC(); }
    static ClientDatas::GameDatas& gd() { return DataRoots::GD(); }
};

}  // namespace data_test
