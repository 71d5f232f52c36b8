/*
 * Builds a player for a stage and writes one into the game's shared data, DTCtr::GD. Typical
 * copies a row of a fixed table into a profile; Apply puts a profile's levels and unlocks on the
 * army and hero records, then fills in the stage progress. The order in Apply counts: levels and
 * unlocks are in place before gd.Ini() links the data, and the current stage and hero selection
 * are set after it.
 */
#include "battle/stage_profile.h"

#include <algorithm>

#include "core/dt_ctr.h"

namespace {

using A = ArmyType;

struct Typical {
    int heroLevel, armyLevel;
    std::vector<ArmyType> unlocks, recruit;
};

// The levels each stage asks for (assets/config/README.md holds the table they come from).
const std::vector<Typical>& Table() {
    // Row 0 is stage 1. Typical takes its upper limit from the row count.
    static const std::vector<Typical> table{
        {0, 0, {}, {A::Swordman}},
        {10, 0, {A::Archer}, {A::Swordman, A::Swordman, A::Archer}},
        {10, 10, {A::Archer, A::Horseman, A::Mage},
         {A::Swordman, A::Archer, A::Mage, A::Swordman, A::Horseman, A::Swordman}},
        {20, 10, {A::Archer, A::Horseman, A::Mage, A::Crossbowman, A::Pikemen},
         {A::Swordman, A::Pikemen, A::Archer, A::Swordman, A::Horseman, A::Mage, A::Swordman, A::Crossbowman}},
        {20, 20, {A::Archer, A::Horseman, A::Mage, A::Crossbowman, A::Pikemen, A::Ballista, A::Catapult},
         {A::Swordman, A::Pikemen, A::Archer, A::Swordman, A::Horseman, A::Mage, A::Swordman, A::Crossbowman,
          A::Swordman, A::Ballista, A::Pikemen, A::Catapult}},
    };
    return table;
}

GroupPageDatas::ArmyPages::Armys* ArmyOf(ArmyType type) {
    return DTCtr::GD.ArmyPage.ArmyManager.GetArmy(static_cast<int>(type));
}

}  // namespace

namespace StageProfiles {

StageProfile Typical(int stage) {
    // Stage 0 reads the first row and stage 9 the fifth; the profile then carries the clamped
    // number.
    stage = std::clamp(stage, 1, static_cast<int>(Table().size()));
    const auto& t = Table()[static_cast<size_t>(stage - 1)];
    StageProfile p;
    p.stage = stage;
    p.heroLevel = t.heroLevel;
    p.armyLevel = t.armyLevel;
    p.unlocks = t.unlocks;
    p.recruit = t.recruit;
    return p;
}

void Apply(const StageProfile& profile) {
    auto& gd = DTCtr::GD;
    for (int t = 1; t <= 8; ++t) {
        auto* army = ArmyOf(static_cast<ArmyType>(t));
        army->Attack.Level = profile.armyLevel;
        army->Health.Level = profile.armyLevel;
    }
    // Unlocks are only added here: a type already unlocked in memory stays unlocked.
    for (ArmyType t : profile.unlocks)
        if (auto* army = ArmyOf(t)) army->IsUnlock = true;
    auto& heroes = gd.KnightPage.HeroManager;
    heroes.IdHeroUse = profile.hero;
    auto* hero = heroes.GetHero(profile.hero);
    hero->IsUnlock = true;
    hero->Level.Level = profile.heroLevel;
    // Zero is a real upgrade level; only a negative value falls back, so -1 with hero level 20
    // gives 20.
    const int upgrades = profile.heroUpgrades >= 0 ? profile.heroUpgrades : profile.heroLevel;
    hero->Attack.Level = hero->Health.Level = hero->Defence.Level = hero->Skill.Level = upgrades;
    gd.Tutorial.ActFirstGame.TutFirstGame = false;
    // A player on this stage has reached it: the stages before it are cleared.
    auto& stages = gd.BattlePage.Stages;
    stages.StageBest = stages.StageForGift = profile.stage - 1;
    // For stage 3 the list becomes 9, 9, 0 and StageBest is 2. The stage must be at least 1,
    // because back() needs an entry.
    stages.WaveBest.assign(static_cast<size_t>(profile.stage), 9);
    stages.WaveBest.back() = 0;
    gd.Ini();  // links to the configuration; Gareth's illusions take his stats now
    // Counted from zero: stage 3 is stored as 2.
    stages.StageCurrent = profile.stage - 1;
    heroes.SetResetHeroSelect();
}

}  // namespace StageProfiles
