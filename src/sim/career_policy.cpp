#include "sim/career_policy.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "battle/stage_profile.h"
#include "core/dt_ctr.h"

namespace sim {
namespace {

/// One upgrade the player could buy now or save for.
struct Upgrade {
    float cost = 0.0f;
    bool open = false;    ///< not at its maximum, and (hero stats) a point to spend
    bool canBuy = false;  ///< the game's own check: open and enough gold
    bool hero = false;    ///< a stat of the hero (else of an army type)
    double invested = 0;  ///< the gold its levels so far have cost
    std::function<void()> buy;
};

/// The gold a stat's levels have cost so far: each level's price as the game asks it.
template <class Stat>
double Invested(Stat& stat) {
    const int level = stat.Level;
    double sum = 0;
    for (stat.Level = 0; stat.Level < level; ++stat.Level) sum += stat.GetGoldCostToUpgrade();
    stat.Level = level;
    return sum;
}

template <class Stat>
Upgrade HeroStat(Stat& stat, bool atMax) {
    return {stat.GetGoldCostToUpgrade(), !atMax && stat.GetPointToCanUpgrade() > 0, stat.CheckIsCanUpgrade(),
            true, Invested(stat), [&stat] { stat.SetUpgrade(); }};
}

template <class Stat>
Upgrade ArmyStat(Stat& stat) {
    return {stat.GetGoldCostToUpgrade(), !stat.GetIsMaxLevel(), stat.CheckIsCanUpgrade(), false,
            Invested(stat), [&stat] { stat.SetUpgrade(); }};
}

bool ArmyPageOpen() {
    auto& page = DTCtr::GD.ArmyPage;
    page.CheckSetUnlock(false);
    return page.IsUnlock;
}

int StatLevels(const GroupPageDatas::KnightPages::Heros& hero) {
    return hero.Attack.Level + hero.Health.Level + hero.Defence.Level + hero.Skill.Level;
}

/// The hero the gold goes to: the one worked towards once he is owned (while he catches
/// up he is raised on the knight page beside the one who fights), else the one in use.
int RaisedHero(int heroTarget) {
    auto& heroes = DTCtr::GD.KnightPage.HeroManager;
    const auto* target = heroes.GetHero(heroTarget);
    return target && target->GetIsUnlock() ? heroTarget : heroes.IdHeroUse;
}

/// Everything the home pages offer for gold right now: the four stats of the raised
/// hero (the knight page) and attack and health of every owned army type (the army
/// page, once it is open).
std::vector<Upgrade> Offers(int heroTarget) {
    auto& gd = DTCtr::GD;
    std::vector<Upgrade> all;
    auto& heroes = gd.KnightPage.HeroManager;
    if (auto* hero = heroes.GetHero(RaisedHero(heroTarget))) {
        all.push_back(HeroStat(hero->Attack, hero->Attack.GetIsMaxLevel()));
        all.push_back(HeroStat(hero->Health, hero->Health.GetIsMaxLevel()));
        all.push_back(HeroStat(hero->Defence, hero->Defence.GetIsMaxLevel()));
        // The skill tells its maximum only by refusing: a point and the gold, yet no upgrade.
        Upgrade skill = HeroStat(hero->Skill, false);
        skill.open = skill.open && (skill.canBuy || !hero->Skill.GetIsEnoughGold());
        all.push_back(std::move(skill));
    }
    if (ArmyPageOpen()) {
        for (int t = 1; t <= 8; ++t) {
            auto* army = gd.ArmyPage.ArmyManager.GetArmy(t);
            if (!army || !army->GetIsUnlock()) continue;
            all.push_back(ArmyStat(army->Attack));
            all.push_back(ArmyStat(army->Health));
        }
    }
    return all;
}

double GoldNow() { return DTCtr::GD.Gold.GetValueGold(); }
double GemsNow() { return DTCtr::GD.Gem.GetValueGem(); }

/// Browses the knight page to hero `index`.
void BrowseTo(int index) {
    auto& heroes = DTCtr::GD.KnightPage.HeroManager;
    heroes.SetResetHeroSelect();
    while (heroes.GetHeroSelect() < index) heroes.SetChangeHero(false);
    while (heroes.GetHeroSelect() > index) heroes.SetChangeHero(true);
}

/// Buys hero `index` on the knight page (its buy button, which also puts him in use).
bool BuyHero(int index) {
    auto& heroes = DTCtr::GD.KnightPage.HeroManager;
    BrowseTo(index);
    heroes.SetBuy();
    heroes.SetResetHeroSelect();
    return heroes.GetHero(index)->GetIsUnlock() && heroes.IdHeroUse == index;
}

/// Puts the owned hero `index` in use (the knight page's use button).
void UseHero(int index) {
    auto& heroes = DTCtr::GD.KnightPage.HeroManager;
    if (heroes.IdHeroUse == index) return;
    BrowseTo(index);
    heroes.SetUse();
    heroes.SetResetHeroSelect();
}

}  // namespace

std::vector<std::string> SpendGems(SpendPolicy policy, int heroTarget, int& gemsSpent) {
    auto& gd = DTCtr::GD;
    std::vector<std::string> bought;
    static const char* const kHeroNames[] = {"Arthur", "Mira", "Eldara", "Gareth"};
    auto& heroes = gd.KnightPage.HeroManager;
    const int fighting = heroes.IdHeroUse;
    for (;;) {
        auto* hero = heroes.GetHero(heroTarget);
        const bool heroWanted = hero && !hero->GetIsUnlock();
        auto& armies = gd.ArmyPage.ArmyManager;
        const bool armyOffered = ArmyPageOpen() && armies.CanUnlockNextArmy() < 8;
        const float heroCost = heroWanted ? hero->GetGemCostToUnlock() : std::numeric_limits<float>::infinity();
        const float armyCost =
            armyOffered ? armies.GetArmyUnlockNext().GetGemCostToUnlock() : std::numeric_limits<float>::infinity();
        // Balanced saves for the hero first; Cheapest takes whichever costs less.
        const bool heroFirst = heroWanted && (policy == SpendPolicy::Balanced || heroCost <= armyCost);
        const double before = GemsNow();
        if (heroFirst) {
            if (!hero->GetIsEnougGem() || !BuyHero(heroTarget)) break;
            bought.emplace_back(kHeroNames[heroTarget]);
        } else if (armyOffered) {
            auto& next = armies.GetArmyUnlockNext();
            if (!next.GetIsEnougGem()) break;
            const int type = armies.CanUnlockNextArmy() + 1;
            next.SetUnlock();
            if (!next.GetIsUnlock()) break;
            bought.emplace_back(EnumName(static_cast<ArmyType>(type)));
        } else {
            break;
        }
        gemsSpent += static_cast<int>(std::nearbyint(before - GemsNow()));
    }
    // The page put a hero just bought in use; the one who fought so far goes on until the
    // new one has caught up.
    UseHero(fighting);
    ChooseHeroInUse(heroTarget);
    return bought;
}

void ChooseHeroInUse(int heroTarget) {
    auto& heroes = DTCtr::GD.KnightPage.HeroManager;
    const auto* target = heroes.GetHero(heroTarget);
    const auto* used = heroes.GetHero(heroes.IdHeroUse);
    if (!target || !target->GetIsUnlock() || !used || heroes.IdHeroUse == heroTarget) return;
    if (StatLevels(*target) >= StatLevels(*used)) UseHero(heroTarget);
}

int SpendGold(SpendPolicy policy, int heroTarget, int& goldSpent) {
    int n = 0;
    // Balanced keeps the gold put into the hero in use and into the army even: the side
    // whose levels have cost less so far buys next (the hero on a tie). A hero bought late
    // starts every stat at level 0, so he takes the gold until he has caught up with the
    // army, as a player who has just changed heroes would do.
    for (;;) {
        std::vector<Upgrade> offers = Offers(heroTarget);
        double investedIn[2] = {0.0, 0.0};  // [0] the hero, [1] the army
        for (const Upgrade& u : offers) investedIn[u.hero ? 0 : 1] += u.invested;
        const bool anyHero = std::any_of(offers.begin(), offers.end(), [](const Upgrade& u) { return u.open && u.hero; });
        const bool anyArmy = std::any_of(offers.begin(), offers.end(), [](const Upgrade& u) { return u.open && !u.hero; });
        const bool heroTurn = anyHero && (!anyArmy || investedIn[0] <= investedIn[1]);
        const Upgrade* pick = nullptr;
        for (const Upgrade& u : offers) {
            if (!u.open) continue;
            if (policy == SpendPolicy::Cheapest) {
                if (u.canBuy && (!pick || u.cost < pick->cost)) pick = &u;
            } else if (u.hero == heroTurn && (!pick || u.cost < pick->cost)) {
                pick = &u;
            }
        }
        // Balanced saves for the cheapest upgrade of the side whose turn it is rather than buy
        // on the other side.
        if (!pick || !pick->canBuy) break;
        const double before = GoldNow();
        pick->buy();
        const double spent = before - GoldNow();
        if (spent <= 0.0) break;  // the game refused it: nothing more to buy
        goldSpent += static_cast<int>(std::nearbyint(spent));
        ++n;
    }
    ChooseHeroInUse(heroTarget);
    return n;
}

std::vector<ArmyType> OwnedRecruitOrder() {
    std::vector<ArmyType> order;
    auto& armies = DTCtr::GD.ArmyPage.ArmyManager;
    for (ArmyType t : StageProfiles::Typical(5).recruit)
        if (auto* army = armies.GetArmy(static_cast<int>(t)); army && army->GetIsUnlock()) order.push_back(t);
    if (order.empty()) order.push_back(ArmyType::Swordman);
    return order;
}

}  // namespace sim
