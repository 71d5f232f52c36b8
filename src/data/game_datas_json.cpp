/*
 * Converts the player data to JSON and back through two mirrored sets of overloads: W builds an
 * object for a section, R fills the section from one. ToJson assembles the top level from the W
 * overloads, and ReadInto walks the same keys with R, passing a dotted path down so that an error
 * can name the exact member. Reading is a merge: R assigns what it finds and leaves the rest
 * alone, which lets older saves load over constructor values. A key has to be spelled the same on
 * both sides, because a mismatch reads as an absent member and raises no error.
 */
#include "data/game_datas_json.h"

namespace datajson {

using namespace ClientDatas;
using namespace GroupPageDatas;

namespace {

// ---- writing ----------------------------------------------------------------------

Json Level(int level) {
    // The level is wrapped in an object of its own, giving "Attack": {"Level": 3}; ReadLevel
    // expects the same nesting.
    Json j = Json::object();
    j["Level"] = level;
    return j;
}

Json W(const MoveSpeeds& m) {
    Json j = Json::object();
    // FloatJson keeps the short decimal form, so a speed of 0.1f is stored as 0.1 and not as its
    // long double expansion.
    j["MoveSpeedBase"] = FloatJson(m.MoveSpeedBase);
    // Written as an empty object whatever buffs are active, and R does not look at it, so buffs do
    // not pass through the saved data.
    j["_buff"] = Json::object();
    return j;
}

Json W(const ArmyPages::Armys& a) {
    Json j = Json::object();
    j["IsUnlock"] = a.IsUnlock;
    j["MoveSpeed"] = W(a.MoveSpeed);
    // For attack and health only the level is saved; the resulting numbers can be worked out again
    // from the configuration's formulas.
    j["Attack"] = Level(a.Attack.Level);
    j["Health"] = Level(a.Health.Level);
    return j;
}

Json W(const ArmyPages& p) {
    const auto& m = p.ArmyManager;
    Json units = Json::object();
    // These keys are literals independent of EnumNames<ArmyType>, which spells the first unit
    // "Swordman". Renaming one here without its twin in R would silently reset that unit when
    // existing data is loaded.
    units["Swordsman"] = W(m.Swordsman);
    units["Archer"] = W(m.Archer);
    units["Horseman"] = W(m.Horseman);
    units["Mage"] = W(m.Mage);
    units["Crossbowman"] = W(m.Crossbowman);
    units["Pikemen"] = W(m.Pikemen);
    units["Ballista"] = W(m.Ballista);
    units["Catapult"] = W(m.Catapult);
    Json j = Json::object();
    j["IsUnlock"] = p.IsUnlock;
    // Output only: R skips this member, so editing it in a save changes nothing.
    j["_lvKnightToUnlock"] = p._lvKnightToUnlock();
    // The finished subtree is moved to avoid a deep copy; units is not used after this.
    j["ArmyManager"] = std::move(units);
    return j;
}

Json W(const KnightPages::Heros& h) {
    Json lv = Json::object();
    // The hero's own level carries experience as well, so it is built by hand instead of through
    // Level().
    lv["Level"] = h.Level.Level;
    lv["Exp"] = FloatJson(h.Level.Exp);
    Json j = Json::object();
    j["IsUnlock"] = h.IsUnlock;
    j["Level"] = std::move(lv);
    j["Skill"] = Level(h.Skill.Level);
    j["Attack"] = Level(h.Attack.Level);
    j["Health"] = Level(h.Health.Level);
    j["Defence"] = Level(h.Defence.Level);
    return j;
}

Json W(const KnightPages& p) {
    const auto& m = p.HeroManager;
    Json heroes = Json::object();
    heroes["IdHeroUse"] = m.IdHeroUse;
    heroes["Arthur"] = W(m.Arthur);
    heroes["Mira"] = W(m.Mira);
    heroes["Eldara"] = W(m.Eldara);
    heroes["Gareth"] = W(m.Gareth);
    Json skill = Json::object();
    // Gareth's illusion is stored as an army unit, so it goes through the Armys overload although
    // it belongs to the knight page.
    skill["_illusionGareth"] = W(p._charFromSkillManager()._illusionGareth());
    Json j = Json::object();
    j["IsUnlock"] = p.IsUnlock;
    j["HeroManager"] = std::move(heroes);
    j["_charFromSkillManager"] = std::move(skill);
    return j;
}

Json W(const BattlePages& p) {
    const auto& s = p.Stages;
    Json stages = Json::object();
    stages["StageCurrent"] = s.StageCurrent;
    stages["StageBest"] = s.StageBest;
    stages["StageForGift"] = s.StageForGift;
    stages["WaveBest"] = s.WaveBest;
    // One flag per entry in list order; the position is the only link to what a flag stands for,
    // so entries must not be reordered.
    Json flags = Json::array();
    for (bool b : s.RewardCheck) flags.push_back(b);
    stages["RewardCheck"] = std::move(flags);
    Json j = Json::object();
    j["IsUnlock"] = p.IsUnlock;
    j["Stages"] = std::move(stages);
    return j;
}

Json W(const StorePages::Packs& p) {
    Json j = Json::object();
    j["IsUnlock"] = p.IsUnlock;
    // Income and reward are written for display. R for a pack restores IsUnlock alone, so these
    // two cannot be raised by editing the data.
    j["GoldIncome"] = FloatJson(p.GoldIncome());
    j["GemReward"] = p.GemReward();
    return j;
}

Json W(const StorePages& p) {
    Json freeGem = Json::object();
    freeGem["TimeToFreeGem"] = p.FreeGem.TimeToFreeGem;
    Json j = Json::object();
    j["IsUnlock"] = p.IsUnlock;
    j["_lvKnightToUnlock"] = p._lvKnightToUnlock();
    j["StarterPack"] = W(p.StarterPack);
    j["UnstoppablePack"] = W(p.UnstoppablePack);
    j["ExpertPack"] = W(p.ExpertPack);
    j["FreeGem"] = std::move(freeGem);
    return j;
}

// ---- reading ----------------------------------------------------------------------

/// Calls `read` on an object member; absent or null leaves the target as it is.
template <class F>
void Obj(const Json& obj, const char* key, std::string_view path, F&& read) {
    const Json* m = Member(obj, key, path);
    // Null counts as absent, so a section set to null keeps its present values instead of failing.
    if (!m || m->is_null()) return;
    // The extended path is handed to the callback, so nested reads report the full location
    // without knowing where they sit.
    const std::string at = Join(path, key);
    // A member that is present with another shape, such as a list, is an error, unlike an absent
    // one.
    ExpectObject(*m, at);
    read(*m, at);
}

void ReadLevel(const Json& obj, const char* key, int& level, std::string_view path) {
    // A missing outer object and a missing "Level" inside it both leave the level unchanged.
    Obj(obj, key, path, [&](const Json& m, const std::string& at) { Read(m, "Level", level, at); });
}

void R(const Json& j, MoveSpeeds& m, const std::string& path) { Read(j, "MoveSpeedBase", m.MoveSpeedBase, path); }

void R(const Json& j, ArmyPages::Armys& a, const std::string& path) {
    Read(j, "IsUnlock", a.IsUnlock, path);
    Obj(j, "MoveSpeed", path, [&](const Json& m, const std::string& at) { R(m, a.MoveSpeed, at); });
    ReadLevel(j, "Attack", a.Attack.Level, path);
    ReadLevel(j, "Health", a.Health.Level, path);
}

void R(const Json& j, ArmyPages& p, const std::string& path) {
    Read(j, "IsUnlock", p.IsUnlock, path);
    Obj(j, "ArmyManager", path, [&](const Json& m, const std::string& at) {
        auto& u = p.ArmyManager;
        // Binds key and target for one unit and extends the path. A bad level for the archer
        // surfaces as "ArmyPage.ArmyManager.Archer.Attack.Level": ArmyManager is added by the
        // outer Obj, Archer here, Attack by ReadLevel and Level by Read.
        auto unit = [&](const char* key, ArmyPages::Armys& a) {
            Obj(m, key, at, [&](const Json& v, const std::string& uat) { R(v, a, uat); });
        };
        unit("Swordsman", u.Swordsman);
        unit("Archer", u.Archer);
        unit("Horseman", u.Horseman);
        unit("Mage", u.Mage);
        unit("Crossbowman", u.Crossbowman);
        unit("Pikemen", u.Pikemen);
        unit("Ballista", u.Ballista);
        unit("Catapult", u.Catapult);
    });
}

void R(const Json& j, KnightPages::Heros& h, const std::string& path) {
    Read(j, "IsUnlock", h.IsUnlock, path);
    // "Level" occurs twice: the outer one is an object, the inner one the number next to "Exp".
    Obj(j, "Level", path, [&](const Json& m, const std::string& at) {
        Read(m, "Level", h.Level.Level, at);
        Read(m, "Exp", h.Level.Exp, at);
    });
    ReadLevel(j, "Skill", h.Skill.Level, path);
    ReadLevel(j, "Attack", h.Attack.Level, path);
    ReadLevel(j, "Health", h.Health.Level, path);
    ReadLevel(j, "Defence", h.Defence.Level, path);
}

void R(const Json& j, KnightPages& p, const std::string& path) {
    Read(j, "IsUnlock", p.IsUnlock, path);
    Obj(j, "HeroManager", path, [&](const Json& m, const std::string& at) {
        auto& hm = p.HeroManager;
        // Read as a plain whole number; whether a hero with that id exists is not checked at this
        // point.
        Read(m, "IdHeroUse", hm.IdHeroUse, at);
        auto hero = [&](const char* key, KnightPages::Heros& h) {
            Obj(m, key, at, [&](const Json& v, const std::string& hat) { R(v, h, hat); });
        };
        hero("Arthur", hm.Arthur);
        hero("Mira", hm.Mira);
        hero("Eldara", hm.Eldara);
        hero("Gareth", hm.Gareth);
    });
    Obj(j, "_charFromSkillManager", path, [&](const Json& m, const std::string& at) {
        // Two nested Obj calls mirror the two levels written by W, and either level may be absent.
        Obj(m, "_illusionGareth", at,
            [&](const Json& v, const std::string& iat) { R(v, p._charFromSkillManager()._illusionGareth(), iat); });
    });
}

void R(const Json& j, BattlePages& p, const std::string& path) {
    Read(j, "IsUnlock", p.IsUnlock, path);
    Obj(j, "Stages", path, [&](const Json& m, const std::string& at) {
        auto& s = p.Stages;
        Read(m, "StageCurrent", s.StageCurrent, at);
        Read(m, "StageBest", s.StageBest, at);
        Read(m, "StageForGift", s.StageForGift, at);
        // Lists are handled by hand because Obj accepts objects only. Absent or null keeps the
        // current list, as for other members.
        if (const Json* w = Member(m, "WaveBest", at); w && !w->is_null()) {
            const std::string wat = Join(at, "WaveBest");
            if (!w->is_array()) throw ReadError(wat, "expected a list");
            // The saved list replaces the current one instead of being appended, otherwise
            // constructor entries would remain in front and shift every index. An empty saved list
            // leaves an empty list.
            s.WaveBest.clear();
            for (size_t i = 0; i < w->size(); ++i) {
                auto v = AsInt((*w)[i]);
                // The index goes into the path, so a bad third entry is reported as
                // "BattlePage.Stages.WaveBest[2]".
                if (!v) throw ReadError(Index(wat, i), "expected a whole number, got " + Describe((*w)[i]));
                s.WaveBest.push_back(*v);
            }
        }
        if (const Json* r = Member(m, "RewardCheck", at); r && !r->is_null()) {
            const std::string rat = Join(at, "RewardCheck");
            if (!r->is_array()) throw ReadError(rat, "expected a list");
            // Same replacement rule as WaveBest: the length afterwards is that of the saved list.
            s.RewardCheck.clear();
            for (size_t i = 0; i < r->size(); ++i) {
                // AsBool also takes the texts "true" and "false", but a number such as 1 is
                // rejected.
                auto v = AsBool((*r)[i]);
                if (!v) throw ReadError(Index(rat, i), "expected true or false, got " + Describe((*r)[i]));
                s.RewardCheck.push_back(*v);
            }
        }
    });
}

// GoldIncome and GemReward are ignored on purpose of the format: they are derived output, not
// saved state.
void R(const Json& j, StorePages::Packs& p, const std::string& path) { Read(j, "IsUnlock", p.IsUnlock, path); }

void R(const Json& j, StorePages& p, const std::string& path) {
    Read(j, "IsUnlock", p.IsUnlock, path);
    auto pack = [&](const char* key, StorePages::Packs& k) {
        Obj(j, key, path, [&](const Json& v, const std::string& at) { R(v, k, at); });
    };
    pack("StarterPack", p.StarterPack);
    pack("UnstoppablePack", p.UnstoppablePack);
    pack("ExpertPack", p.ExpertPack);
    Obj(j, "FreeGem", path, [&](const Json& m, const std::string& at) {
        Obj(m, "TimeToFreeGem", at, [&](const Json& t, const std::string& tat) {
            // The timer is filled field by field, so data holding one of the two members leaves
            // the other as it was.
            auto& timer = p.FreeGem.TimeToFreeGem;
            Read(t, "timeTick", timer.timeTick, tat);
            Read(t, "timeSave", timer.timeSave, tat);
        });
    });
}

}  // namespace

Json ToJson(const GameDatas& gd) {
    // Tutorial, system, the currencies and the dungeon page are small enough to be written inline;
    // the larger pages go through W.
    Json tut = Json::object();
    const auto& a = gd.Tutorial.ActFirstGame;
    tut["TutFirstGame"] = a.TutFirstGame;
    tut["TutUpgradeKnight"] = a.TutUpgradeKnight;
    tut["TutArmyUnlock"] = a.TutArmyUnlock;
    tut["TutStoreUnlock"] = a.TutStoreUnlock;
    Json tutorial = Json::object();
    tutorial["ActFirstGame"] = std::move(tut);

    Json sys = Json::object();
    sys["IsFirstStart"] = gd.System.IsFirstStart;
    sys["TimeQuitTick"] = gd.System.TimeQuitTick;
    sys["IsUnlock_GDPR"] = gd.System.IsUnlock_GDPR;
    sys["IsUnlock_AndroidNoti"] = gd.System.IsUnlock_AndroidNoti;
    sys["IsUnlock_IosNoti"] = gd.System.IsUnlock_IosNoti;
    sys["IsReview"] = gd.System.IsReview;
    sys["CountTheNumbersToPlay"] = gd.System.CountTheNumbersToPlay;

    Json gold = Json::object();
    gold["GoldValue"] = gd.Gold.GoldValue;
    gold["TotalGold"] = gd.Gold.TotalGold;
    Json coin = Json::object();
    coin["TotalCoin"] = gd.Coin.TotalCoin;
    Json gem = Json::object();
    gem["GemValue"] = gd.Gem.GemValue;
    gem["TotalGem"] = gd.Gem.TotalGem;

    Json dungeon = Json::object();
    dungeon["IsUnlock"] = gd.DungeonPage.IsUnlock;

    // These names are the top-level keys that ReadInto looks up; a new section needs an entry in
    // both functions.
    Json j = Json::object();
    j["Tutorial"] = std::move(tutorial);
    j["System"] = std::move(sys);
    j["Gold"] = std::move(gold);
    j["Coin"] = std::move(coin);
    j["Gem"] = std::move(gem);
    j["StorePage"] = W(gd.StorePage);
    j["ArmyPage"] = W(gd.ArmyPage);
    j["BattlePage"] = W(gd.BattlePage);
    j["KnightPage"] = W(gd.KnightPage);
    j["DungeonPage"] = std::move(dungeon);
    return j;
}

void ReadInto(const Json& j, GameDatas& gd) {
    // A null is forgiven for a member but not for the whole document, which fails here under the
    // name "(root)".
    ExpectObject(j, "");
    // Join adds no dot after an empty parent, so paths start as "Gold.TotalGold" and not
    // ".Gold.TotalGold".
    const std::string root;
    Obj(j, "Tutorial", root, [&](const Json& t, const std::string& at) {
        Obj(t, "ActFirstGame", at, [&](const Json& m, const std::string& mat) {
            auto& a = gd.Tutorial.ActFirstGame;
            Read(m, "TutFirstGame", a.TutFirstGame, mat);
            Read(m, "TutUpgradeKnight", a.TutUpgradeKnight, mat);
            Read(m, "TutArmyUnlock", a.TutArmyUnlock, mat);
            Read(m, "TutStoreUnlock", a.TutStoreUnlock, mat);
        });
    });
    Obj(j, "System", root, [&](const Json& m, const std::string& at) {
        auto& s = gd.System;
        Read(m, "IsFirstStart", s.IsFirstStart, at);
        Read(m, "TimeQuitTick", s.TimeQuitTick, at);
        Read(m, "IsUnlock_GDPR", s.IsUnlock_GDPR, at);
        Read(m, "IsUnlock_AndroidNoti", s.IsUnlock_AndroidNoti, at);
        Read(m, "IsUnlock_IosNoti", s.IsUnlock_IosNoti, at);
        Read(m, "IsReview", s.IsReview, at);
        Read(m, "CountTheNumbersToPlay", s.CountTheNumbersToPlay, at);
    });
    Obj(j, "Gold", root, [&](const Json& m, const std::string& at) {
        // GoldValue and TotalGold are restored independently and are not compared with each other.
        Read(m, "GoldValue", gd.Gold.GoldValue, at);
        Read(m, "TotalGold", gd.Gold.TotalGold, at);
    });
    Obj(j, "Coin", root, [&](const Json& m, const std::string& at) { Read(m, "TotalCoin", gd.Coin.TotalCoin, at); });
    Obj(j, "Gem", root, [&](const Json& m, const std::string& at) {
        Read(m, "GemValue", gd.Gem.GemValue, at);
        Read(m, "TotalGem", gd.Gem.TotalGem, at);
    });
    Obj(j, "StorePage", root, [&](const Json& m, const std::string& at) { R(m, gd.StorePage, at); });
    Obj(j, "ArmyPage", root, [&](const Json& m, const std::string& at) { R(m, gd.ArmyPage, at); });
    Obj(j, "BattlePage", root, [&](const Json& m, const std::string& at) { R(m, gd.BattlePage, at); });
    Obj(j, "KnightPage", root, [&](const Json& m, const std::string& at) { R(m, gd.KnightPage, at); });
    Obj(j, "DungeonPage", root,
        [&](const Json& m, const std::string& at) { Read(m, "IsUnlock", gd.DungeonPage.IsUnlock, at); });
}

GameDatas ReadGameDatas(const Json& j) {
    // Reading fills a local object, so when a ReadError is thrown the half-filled data is
    // discarded and the caller's own data stays untouched.
    GameDatas gd;
    ReadInto(j, gd);
    return gd;
}

GameDatas ParseGameDatas(std::string_view text) {
    Json j;
    try {
        // Empty text is not valid JSON and fails here as well.
        j = Json::parse(text);
    } catch (const Json::exception& e) {  // also a number too large for a double
        // The library's exception is converted so that callers handle a single error type for bad
        // syntax and bad values; "(text)" takes the place of a member path.
        throw ReadError("(text)", std::string("not JSON: ") + e.what());
    }
    return ReadGameDatas(j);
}

// The default indent of -1 yields one compact line, while 0 or more breaks the text into lines.
std::string WriteGameDatas(const GameDatas& gd, int indent) { return ToJson(gd).dump(indent); }

}  // namespace datajson
