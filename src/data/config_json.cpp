/*
 * Converts the configuration tree to and from JSON through two families of overloads: a W builds
 * the JSON of one type, an R fills one type from a JSON object. Ptr and ReadPtr follow the
 * shared_ptr links between the types, so a call on the root walks the whole tree. ToJson and
 * ReadGameConfigs start that walk; ParseGameConfigs and WriteGameConfigs wrap them for text. The R
 * side hands a path down with each step so that an error can name the member it concerns. The two
 * sides share no member list, so a new member has to be added to both the W and the R of its type,
 * or it is lost on a round trip.
 */
#include "data/config_json.h"

namespace datajson {

using namespace ConfigDatas;

namespace {

// ---- writing ----------------------------------------------------------------------

template <class T, class F>
Json Ptr(const std::shared_ptr<T>& p, F&& write) {
    // An empty pointer is written as an explicit null, not left out: ReadPtr clears its target on
    // null but keeps it when the key is absent, so only null carries the emptiness across.
    return p ? write(*p) : Json(nullptr);
}

Json W(const MoveSpeeds& m) {
    Json j = Json::object();
    j["MoveSpeedBase"] = FloatJson(m.MoveSpeedBase);
    // A constant empty object. The R for this type reads MoveSpeedBase alone, so nothing stored
    // under this key comes back.
    j["_buff"] = Json::object();
    return j;
}

Json W(const AttackSpeeds& a) {
    Json j = Json::object();
    j["AttackSpeedBase"] = FloatJson(a.AttackSpeedBase);
    j["AttackCooldownBase"] = FloatJson(a.AttackCooldownBase);
    j["AnimAtkSpeedBase"] = FloatJson(a.AnimAtkSpeedBase);
    j["_buff"] = Json::object();
    return j;
}

Json W(const EffectSlows& e) {
    Json j = Json::object();
    j["SlowBase"] = FloatJson(e.SlowBase);
    j["SlowDurationBase"] = FloatJson(e.SlowDurationBase);
    return j;
}

Json W(const EffectStuns& e) {
    Json j = Json::object();
    j["StunDurationBase"] = FloatJson(e.StunDurationBase);
    return j;
}

// The record has no values to write, but its presence matters: the empty object makes ReadPtr
// create the record again, while null would clear it.
Json W(const BallistaPropertys&) { return Json::object(); }

Json W(const CatapultPropertys& c) {
    Json j = Json::object();
    j["AoeBase"] = FloatJson(c.AoeBase);
    return j;
}

Json W(const SkillOfBoss2s& s) {
    Json j = Json::object();
    j["Chance"] = FloatJson(s.Chance);
    j["EffectStun"] = Ptr(s.EffectStun, [](const auto& v) { return W(v); });
    return j;
}

Json W(const SkillOfBoss3s& s) {
    Json j = Json::object();
    j["Chance"] = FloatJson(s.Chance);
    j["DamageBoost"] = FloatJson(s.DamageBoost);
    return j;
}

Json W(const SkillOfBoss4s& s) {
    Json j = Json::object();
    j["IncreasedAttackSpeed"] = FloatJson(s.IncreasedAttackSpeed);
    j["BuffDuration"] = FloatJson(s.BuffDuration);
    j["Cooldown"] = FloatJson(s.Cooldown);
    return j;
}

Json W(const Gift& g) {
    Json j = Json::object();
    j["ResourceType"] = g.ResourceType;
    j["Quantity"] = g.Quantity;
    return j;
}

Json W(const EnemyInWave& e) {
    Json j = Json::object();
    j["EnemyType"] = e.EnemyType;
    j["Quantity"] = e.Quantity;
    return j;
}

// The member name becomes the JSON key, so renaming a C++ member changes the format. The macro
// writes to a local named j. The W for the pointed-to type must be declared above the function
// that uses WPTR: the call inside the lambda finds later functions only through the namespaces of
// its arguments, and this one is not among them.
#define WPTR(obj, member) j[#member] = Ptr((obj).member, [](const auto& v) { return W(v); })

Json W(const EnemyManagers::Enemys& e) {
    Json j = Json::object();
    // Attacks and Healths have no W of their own, so WPTR cannot serve these two members. A field
    // added to either class goes into the lambda here and into its R overload below.
    j["Attack"] = Ptr(e.Attack, [](const auto& a) {
        Json o = Json::object();
        o["AttackBase"] = FloatJson(a.AttackBase);
        return o;
    });
    j["Health"] = Ptr(e.Health, [](const auto& h) {
        Json o = Json::object();
        o["HealthBase"] = FloatJson(h.HealthBase);
        return o;
    });
    WPTR(e, MoveSpeed);
    WPTR(e, AttackSpeed);
    j["AttackRangedBase"] = FloatJson(e.AttackRangedBase);
    j["CoinDropBase"] = FloatJson(e.CoinDropBase);
    j["GoldDropBase"] = FloatJson(e.GoldDropBase);
    j["GoldDropRateBase"] = FloatJson(e.GoldDropRateBase);
    j["GemDropBase"] = FloatJson(e.GemDropBase);
    j["ExpBase"] = FloatJson(e.ExpBase);
    WPTR(e, EffectSlow);
    WPTR(e, SkillOfBoss2);
    WPTR(e, SkillOfBoss3);
    WPTR(e, SkillOfBoss4);
    return j;
}

Json W(const EnemyManagers& m) {
    Json j = Json::object();
    j["XHealth"] = FloatJson(m.XHealth);
    j["XAttack"] = FloatJson(m.XAttack);
    WPTR(m, Swordman);
    WPTR(m, Archer);
    WPTR(m, Mage);
    WPTR(m, Swordman2);
    WPTR(m, Wolf);
    WPTR(m, Boss1);
    WPTR(m, Boss2);
    WPTR(m, Boss3);
    WPTR(m, Boss4);
    WPTR(m, Boss5);
    return j;
}

Json W(const ArmyPages::CalculationMethod& c) {
    Json j = Json::object();
    j["ValueBase"] = FloatJson(c.ValueBase);
    j["GoldCostToUpgradeBase"] = FloatJson(c.GoldCostToUpgradeBase);
    j["X1"] = FloatJson(c.X1);
    j["X2"] = FloatJson(c.X2);
    j["Y2"] = FloatJson(c.Y2);
    j["MaxLevelUpgrade"] = c.MaxLevelUpgrade;
    return j;
}

Json W(const ArmyPages::Armys& a) {
    Json j = Json::object();
    j["GemCostToUnlock"] = FloatJson(a.GemCostToUnlock);
    j["CoinCostToBuy"] = FloatJson(a.CoinCostToBuy);
    WPTR(a, MoveSpeed);
    WPTR(a, AttackSpeed);
    j["AttackRangedBase"] = FloatJson(a.AttackRangedBase);
    WPTR(a, AttackBase);
    WPTR(a, HealthBase);
    WPTR(a, EffectSlow);
    WPTR(a, BallistaProperty);
    WPTR(a, CatapultProperty);
    return j;
}

Json W(const ArmyPages::ArmyManages& m) {
    Json j = Json::object();
    WPTR(m, Swordman);
    WPTR(m, Archer);
    WPTR(m, Horseman);
    WPTR(m, Mage);
    WPTR(m, Crossbowman);
    WPTR(m, Pikemen);
    WPTR(m, Ballista);
    WPTR(m, Catapult);
    return j;
}

Json W(const ArmyPages& p) {
    Json j = Json::object();
    WPTR(p, ArmyManager);
    return j;
}

Json W(const BattlePages::StageManagers::GiftPassWaves& g) {
    Json j = Json::object();
    WPTR(g, GiftPassWave3);
    WPTR(g, GiftPassWave6);
    WPTR(g, GiftPassWave9);
    return j;
}

Json W(const BattlePages::StageManagers::Stages& s) {
    Json j = Json::object();
    WPTR(s, GiftPassWave);
    Json waves = Json::array();
    // Waves and enemies are held by value, so no null entries arise. A stage with one enemy entry
    // in its first wave and none in its second gives [{"TotalEnemys":[{...}]},{"TotalEnemys":[]}];
    // starting from Json::array() is what keeps an empty list as [] where a default Json would be
    // null.
    for (const auto& w : s.TotalWaves) {
        Json enemies = Json::array();
        for (const auto& e : w.TotalEnemys) enemies.push_back(W(e));
        Json wave = Json::object();
        wave["TotalEnemys"] = std::move(enemies);
        waves.push_back(std::move(wave));
    }
    j["TotalWaves"] = std::move(waves);
    return j;
}

Json W(const BattlePages::StageManagers& m) {
    Json j = Json::object();
    j["CountToStartWave"] = m.CountToStartWave;
    j["FreeCoinOnBattleStart"] = m.FreeCoinOnBattleStart;
    j["TimeToSpawnEnemy"] = FloatJson(m.TimeToSpawnEnemy);
    // Stages are written as an object under their map keys, not as a list, and the reader takes
    // the same keys back. Starting from Json::object() makes an empty map {} instead of null.
    Json stages = Json::object();
    for (const auto& [key, stage] : m.TotalStage) stages[key] = W(stage);
    j["TotalStage"] = std::move(stages);
    return j;
}

Json W(const BattlePages& p) {
    Json j = Json::object();
    WPTR(p, StageManager);
    return j;
}

// A separate class from ArmyPages::CalculationMethod despite the shared name: the curve members
// are XValue, YValue, XGold and YGold here but X1, X2 and Y2 there, so entries of the two pages
// cannot be swapped.
Json W(const KnightPages::Heros::CalculationMethod& c) {
    Json j = Json::object();
    j["ValueBase"] = FloatJson(c.ValueBase);
    j["GoldCostToUpgradeBase"] = FloatJson(c.GoldCostToUpgradeBase);
    j["XValue"] = FloatJson(c.XValue);
    j["YValue"] = FloatJson(c.YValue);
    j["XGold"] = FloatJson(c.XGold);
    j["YGold"] = FloatJson(c.YGold);
    j["MaxLevelUpgrade"] = c.MaxLevelUpgrade;
    return j;
}

Json W(const KnightPages::Heros::Skills& s) {
    Json j = Json::object();
    WPTR(s, SkillValueBase);
    j["CooldownBase"] = FloatJson(s.CooldownBase);
    j["BuffDurationBase"] = FloatJson(s.BuffDurationBase);
    return j;
}

Json W(const KnightPages::Heros& h) {
    Json j = Json::object();
    j["GemCostToUnlock"] = FloatJson(h.GemCostToUnlock);
    WPTR(h, MoveSpeed);
    WPTR(h, AttackSpeed);
    j["AttackRangedBase"] = FloatJson(h.AttackRangedBase);
    j["ExpBase"] = FloatJson(h.ExpBase);
    WPTR(h, Skill);
    WPTR(h, AttackBase);
    WPTR(h, HealthBase);
    WPTR(h, DefencBase);
    return j;
}

Json W(const KnightPages::HeroManagers& m) {
    Json j = Json::object();
    WPTR(m, Arthur);
    WPTR(m, Mira);
    WPTR(m, Eldara);
    WPTR(m, Gareth);
    return j;
}

Json W(const KnightPages& p) {
    Json j = Json::object();
    WPTR(p, HeroManager);
    return j;
}

Json W(const SystemMangers& s) {
    Json j = Json::object();
    j["IsShowLogView"] = s.IsShowLogView;
    j["TimeAutoSaveGame"] = FloatJson(s.TimeAutoSaveGame);
    return j;
}

// These two pages write no members; as with the ballista record, {} instead of null tells the
// reader that the page exists.
Json W(const StorePages&) { return Json::object(); }
Json W(const DungeonPages&) { return Json::object(); }

#undef WPTR

// ---- reading ----------------------------------------------------------------------

/// Reads an object member into `p` with `read`: absent keeps `p`, null clears it, an
/// object fills the existing object (or a new one).
template <class T, class F>
void ReadPtr(const Json& obj, const char* key, std::shared_ptr<T>& p, std::string_view path, F&& read) {
    const Json* m = Member(obj, key, path);
    if (!m) return;
    if (m->is_null()) {
        p = nullptr;
        return;
    }
    const std::string at = Join(path, key);
    // Checked before anything is created, so a member of the wrong type leaves an empty `p` empty.
    ExpectObject(*m, at);
    // An existing object is filled in place and not replaced: other holders of the same shared_ptr
    // see the new values, and nested objects absent from the JSON stay. If a deeper member throws,
    // the values read before it remain in the object.
    if (!p) p = std::make_shared<T>();
    read(*m, *p, at);
}

// Needs locals named j and path. The member's own path, `at`, becomes the path of the nested R,
// which is how the location grows level by level. As with WPTR, the R for the pointed-to type has
// to be declared above its first use.
#define RPTR(obj, member) ReadPtr(j, #member, (obj).member, path, [](const Json& m, auto& v, const std::string& at) { R(m, v, at); })
// The type of the C++ member selects how Read treats the JSON value, so changing a member from int
// to float also changes how its JSON value is read.
#define RVAL(obj, member) Read(j, #member, (obj).member, path)

void R(const Json& j, MoveSpeeds& m, const std::string& path) { RVAL(m, MoveSpeedBase); }

void R(const Json& j, AttackSpeeds& a, const std::string& path) {
    RVAL(a, AttackSpeedBase);
    RVAL(a, AttackCooldownBase);
    RVAL(a, AnimAtkSpeedBase);
}

void R(const Json& j, EffectSlows& e, const std::string& path) {
    RVAL(e, SlowBase);
    RVAL(e, SlowDurationBase);
}

void R(const Json& j, EffectStuns& e, const std::string& path) { RVAL(e, StunDurationBase); }
// Nothing to read: ReadPtr has already created the object before this call, and its existence is
// all the JSON records.
void R(const Json&, BallistaPropertys&, const std::string&) {}
void R(const Json& j, CatapultPropertys& c, const std::string& path) { RVAL(c, AoeBase); }

void R(const Json& j, SkillOfBoss2s& s, const std::string& path) {
    RVAL(s, Chance);
    RPTR(s, EffectStun);
}

void R(const Json& j, SkillOfBoss3s& s, const std::string& path) {
    RVAL(s, Chance);
    RVAL(s, DamageBoost);
}

void R(const Json& j, SkillOfBoss4s& s, const std::string& path) {
    RVAL(s, IncreasedAttackSpeed);
    RVAL(s, BuffDuration);
    RVAL(s, Cooldown);
}

void R(const Json& j, Gift& g, const std::string& path) {
    RVAL(g, ResourceType);
    RVAL(g, Quantity);
}

void R(const Json& j, EnemyInWave& e, const std::string& path) {
    RVAL(e, EnemyType);
    RVAL(e, Quantity);
}

void R(const Json& j, EnemyManagers::Enemys::Attacks& a, const std::string& path) { RVAL(a, AttackBase); }
void R(const Json& j, EnemyManagers::Enemys::Healths& h, const std::string& path) { RVAL(h, HealthBase); }

void R(const Json& j, EnemyManagers::Enemys& e, const std::string& path) {
    RPTR(e, Attack);
    RPTR(e, Health);
    RPTR(e, MoveSpeed);
    RPTR(e, AttackSpeed);
    RVAL(e, AttackRangedBase);
    RVAL(e, CoinDropBase);
    RVAL(e, GoldDropBase);
    RVAL(e, GoldDropRateBase);
    RVAL(e, GemDropBase);
    RVAL(e, ExpBase);
    RPTR(e, EffectSlow);
    RPTR(e, SkillOfBoss2);
    RPTR(e, SkillOfBoss3);
    RPTR(e, SkillOfBoss4);
}

void R(const Json& j, EnemyManagers& m, const std::string& path) {
    RVAL(m, XHealth);
    RVAL(m, XAttack);
    RPTR(m, Swordman);
    RPTR(m, Archer);
    RPTR(m, Mage);
    RPTR(m, Swordman2);
    RPTR(m, Wolf);
    RPTR(m, Boss1);
    RPTR(m, Boss2);
    RPTR(m, Boss3);
    RPTR(m, Boss4);
    RPTR(m, Boss5);
}

void R(const Json& j, ArmyPages::CalculationMethod& c, const std::string& path) {
    RVAL(c, ValueBase);
    RVAL(c, GoldCostToUpgradeBase);
    RVAL(c, X1);
    RVAL(c, X2);
    RVAL(c, Y2);
    RVAL(c, MaxLevelUpgrade);
}

void R(const Json& j, ArmyPages::Armys& a, const std::string& path) {
    RVAL(a, GemCostToUnlock);
    RVAL(a, CoinCostToBuy);
    RPTR(a, MoveSpeed);
    RPTR(a, AttackSpeed);
    RVAL(a, AttackRangedBase);
    RPTR(a, AttackBase);
    RPTR(a, HealthBase);
    RPTR(a, EffectSlow);
    RPTR(a, BallistaProperty);
    RPTR(a, CatapultProperty);
}

void R(const Json& j, ArmyPages::ArmyManages& m, const std::string& path) {
    RPTR(m, Swordman);
    RPTR(m, Archer);
    RPTR(m, Horseman);
    RPTR(m, Mage);
    RPTR(m, Crossbowman);
    RPTR(m, Pikemen);
    RPTR(m, Ballista);
    RPTR(m, Catapult);
}

void R(const Json& j, ArmyPages& p, const std::string& path) { RPTR(p, ArmyManager); }

void R(const Json& j, BattlePages::StageManagers::GiftPassWaves& g, const std::string& path) {
    RPTR(g, GiftPassWave3);
    RPTR(g, GiftPassWave6);
    RPTR(g, GiftPassWave9);
}

/// A list member: absent keeps `out`, null empties it, an array is read element-wise.
template <class T, class F>
void ReadList(const Json& obj, const char* key, std::vector<T>& out, std::string_view path, F&& read) {
    const Json* m = Member(obj, key, path);
    if (!m) return;
    // A list is replaced, never merged, unlike the object behind a pointer: three old elements and
    // an array of one leave one. Clearing comes before the checks below, so null and a value of
    // the wrong type both leave the list empty.
    out.clear();
    if (m->is_null()) return;
    const std::string at = Join(path, key);
    if (!m->is_array()) throw ReadError(at, "expected a list");
    out.reserve(m->size());
    for (size_t i = 0; i < m->size(); ++i) {
        // The element's index goes into the path, so an error in a long wave list points at the
        // exact entry.
        const std::string ai = Index(at, i);
        ExpectObject((*m)[i], ai);
        // A new element each round: a member absent from one entry gets the default of its class
        // and never the value of the entry before it.
        T v;
        read((*m)[i], v, ai);
        out.push_back(std::move(v));
    }
}

void R(const Json& j, BattlePages::StageManagers::Waves& w, const std::string& path) {
    ReadList(j, "TotalEnemys", w.TotalEnemys, path, [](const Json& m, EnemyInWave& e, const std::string& at) { R(m, e, at); });
}

void R(const Json& j, BattlePages::StageManagers::Stages& s, const std::string& path) {
    RPTR(s, GiftPassWave);
    ReadList(j, "TotalWaves", s.TotalWaves, path,
             [](const Json& m, BattlePages::StageManagers::Waves& w, const std::string& at) { R(m, w, at); });
}

void R(const Json& j, BattlePages::StageManagers& m, const std::string& path) {
    RVAL(m, CountToStartWave);
    RVAL(m, FreeCoinOnBattleStart);
    RVAL(m, TimeToSpawnEnemy);
    // TotalStage is a map held by value, so neither ReadPtr nor ReadList fits; the steps here
    // follow the ReadList rules of absent, null and replaced content.
    const Json* stages = Member(j, "TotalStage", path);
    // This return and the one for null leave the whole function, so a member read after this block
    // would be skipped whenever the stages are absent or null. New members belong above it.
    if (!stages) return;
    m.TotalStage.clear();
    if (stages->is_null()) return;
    const std::string at = Join(path, "TotalStage");
    ExpectObject(*stages, at);
    for (const auto& [key, value] : stages->items()) {
        const std::string sat = Join(at, key);
        ExpectObject(value, sat);
        // The index operator inserts a default stage under the key and R fills it in place. The
        // map was cleared above, so no stage starts with values from an earlier read.
        R(value, m.TotalStage[key], sat);
    }
}

void R(const Json& j, BattlePages& p, const std::string& path) { RPTR(p, StageManager); }

void R(const Json& j, KnightPages::Heros::CalculationMethod& c, const std::string& path) {
    RVAL(c, ValueBase);
    RVAL(c, GoldCostToUpgradeBase);
    RVAL(c, XValue);
    RVAL(c, YValue);
    RVAL(c, XGold);
    RVAL(c, YGold);
    RVAL(c, MaxLevelUpgrade);
}

void R(const Json& j, KnightPages::Heros::Skills& s, const std::string& path) {
    RPTR(s, SkillValueBase);
    RVAL(s, CooldownBase);
    RVAL(s, BuffDurationBase);
}

void R(const Json& j, KnightPages::Heros& h, const std::string& path) {
    RVAL(h, GemCostToUnlock);
    RPTR(h, MoveSpeed);
    RPTR(h, AttackSpeed);
    RVAL(h, AttackRangedBase);
    RVAL(h, ExpBase);
    RPTR(h, Skill);
    RPTR(h, AttackBase);
    RPTR(h, HealthBase);
    RPTR(h, DefencBase);
}

void R(const Json& j, KnightPages::HeroManagers& m, const std::string& path) {
    RPTR(m, Arthur);
    RPTR(m, Mira);
    RPTR(m, Eldara);
    RPTR(m, Gareth);
}

void R(const Json& j, KnightPages& p, const std::string& path) { RPTR(p, HeroManager); }

void R(const Json& j, SystemMangers& s, const std::string& path) {
    RVAL(s, IsShowLogView);
    RVAL(s, TimeAutoSaveGame);
}

void R(const Json&, StorePages&, const std::string&) {}
void R(const Json&, DungeonPages&, const std::string&) {}

// Takes the same seven keys that ToJson writes. A page given as null ends up empty, while a page
// left out stays as the passed configuration has it.
void R(const Json& j, GameConfigs& gc, const std::string& path) {
    RPTR(gc, System);
    RPTR(gc, EnemyManager);
    RPTR(gc, StorePage);
    RPTR(gc, ArmyPage);
    RPTR(gc, BattlePage);
    RPTR(gc, KnightPage);
    RPTR(gc, DungeonPage);
}

#undef RPTR
#undef RVAL

}  // namespace

Json ToJson(const GameConfigs& gc) {
    Json j = Json::object();
    // Does the work of Ptr for the seven pages: one generic lambda serves them all because every W
    // is declared above it, and an empty page becomes null.
    auto w = [](const auto& p) { return p ? W(*p) : Json(nullptr); };
    j["System"] = w(gc.System);
    j["EnemyManager"] = w(gc.EnemyManager);
    j["StorePage"] = w(gc.StorePage);
    j["ArmyPage"] = w(gc.ArmyPage);
    j["BattlePage"] = w(gc.BattlePage);
    j["KnightPage"] = w(gc.KnightPage);
    j["DungeonPage"] = w(gc.DungeonPage);
    return j;
}

GameConfigs ReadGameConfigs(const Json& j) {
    GameConfigs gc;
    // ReadPtr checks nested objects before their R runs, but nothing has checked the root, so that
    // happens here. The empty path stands for the root itself.
    ExpectObject(j, "");
    // Fills a local object, so when a member throws, the caller gets no half-read configuration
    // and whatever it already holds is untouched.
    R(j, gc, "");
    return gc;
}

GameConfigs ParseGameConfigs(std::string_view text) {
    Json j;
    // Only the parsing is guarded: a ReadError from ReadGameConfigs passes through with its own
    // member path. An empty text fails here, whereas the text null parses and is left to the root
    // check.
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {  // also a number too large for a double
        // No member is known at this stage, so a fixed label takes the place of the path.
        throw ReadError("(text)", std::string("not JSON: ") + e.what());
    }
    return ReadGameConfigs(j);
}

// An indent of 2 puts each member on its own line, two spaces deeper per level. A stage key that
// is not valid UTF-8 makes dump throw the JSON library's exception, not a ReadError.
std::string WriteGameConfigs(const GameConfigs& gc, int indent) { return ToJson(gc).dump(indent); }

}  // namespace datajson
