// The configuration check (the program's --check-config, and the backend sync before it
// takes a downloaded configuration).
//
// Any text: the check of the file answers 0 or 1 with a message and never throws. What
// it calls usable, the game loads: the reader takes it, the loader sees a configuration
// in it, and the player's progress links to it and answers its stat questions.

#include <sstream>
#include <string>

#include "core/dt_ctr.h"
#include "data/config_check.h"
#include "data/config_json.h"
#include "data/data_roots.h"
#include "fuzz_support.h"

namespace {

/// A new player's progress on this configuration: linked, with every stat of every unit
/// and hero asked for as the pages ask.
void PlayOn(ConfigDatas::GameConfigs& gc) {
    ClientDatas::GameDatas gd;
    DataRoots::Bind(&gc, &gd);
    gd.Ini();
    auto& army = gd.ArmyPage.ArmyManager;
    for (auto* unit : {&army.Swordsman, &army.Archer, &army.Horseman, &army.Mage, &army.Crossbowman, &army.Pikemen,
                       &army.Ballista, &army.Catapult}) {
        for (auto* stat : {&unit->Attack, &unit->Health}) {
            (void)stat->GetValue();
            (void)stat->GetNextValue();
            (void)stat->GetGoldCostToUpgrade();
            (void)stat->GetIsMaxLevel();
        }
        (void)unit->GetMoveSpeed(0.0f);
        (void)unit->GetAttackCooldown(0.0f);
        (void)unit->GetCoinCostToBuy();
    }
    auto& heroes = gd.KnightPage.HeroManager;
    for (auto* hero : {&heroes.Arthur, &heroes.Mira, &heroes.Eldara, &heroes.Gareth}) {
        (void)hero->Level.GetExpMax();
        (void)hero->Skill.GetValue();
        (void)hero->Skill.GetValueDamage();
        (void)hero->Skill.GetCooldown();
        for (auto* stat : {&hero->Attack, &hero->Health, &hero->Defence}) {
            (void)stat->GetValue(0);
            (void)stat->GetGoldCostToUpgrade();
        }
    }
    DTCtr::BindRoots();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const auto file = fuzz::ScratchFolder() / "GameConfigs.json";
    fuzz::WriteFile(file, text);
    std::ostringstream verdict;
    int status = -1;
    try {
        status = datajson::CheckConfigFile(file, verdict);
    } catch (const std::exception& e) {
        fuzz::Fail("the configuration check answers with a message, never an exception", "0 or 1", e.what());
    }
    FUZZ_CHECK(status == 0 || status == 1, "the configuration check answers 0 or 1");
    FUZZ_CHECK(!verdict.str().empty(), "the configuration check always says something");

    if (status != 0) return 0;

    // Usable: the game loads it.
    datajson::Json json;
    try {
        json = datajson::Json::parse(text);
    } catch (const datajson::Json::exception& e) {
        fuzz::Fail("what the check calls usable is JSON", "JSON", e.what());
    }
    for (const char* member : {"System", "EnemyManager", "BattlePage"})
        FUZZ_CHECK(json.contains(member), "what the check calls usable, the loader takes for a configuration");
    ConfigDatas::GameConfigs gc;
    try {
        gc = datajson::ParseGameConfigs(text);
    } catch (const std::exception& e) {
        fuzz::Fail("what the check calls usable, the reader takes", "a configuration", e.what());
    }
    PlayOn(gc);
    return 0;
}
