/*
 * Walks a parsed configuration from the root down and collects what is wrong with it, each finding
 * tied to its JSON path. Checker does the walk: a helper fetches a member, reports it if it is
 * unfit, and the walk goes deeper only where an object was found, so one bad branch does not hide
 * problems in the others. CheckGameConfigs also runs the real reader once the walk finds nothing,
 * while ConfigWarnings repeats the walk for the warnings alone. CheckConfigFile puts reading,
 * parsing and both checks together and turns the outcome into an exit code.
 */
#include "data/config_check.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <system_error>

#include "data/config_json.h"
#include "data/game_enums.h"
#include "data/wave_records.h"
#include "util/text_file.h"

namespace datajson {

namespace {

// Stages enters the names StageKey gives for indexes 0 to 4, Stage1 to Stage5, as the full set of
// allowed and demanded keys.
constexpr int kStageCount = 5;
constexpr size_t kWavesPerStage = 9;
/// Boss1's enemy index; every index from it on is a boss.
constexpr int kFirstBossIndex = static_cast<int>(EnemiesType::Boss1) - 1;

// Decides only what absence means: a member that is present with the wrong kind of value is a
// problem under either setting.
enum class Need { Optional, Required };
enum class Sign { Any, NonNegative };

// Holds the findings of one walk. Both lists only grow, so a second Check on the same object would
// append to the first result; the functions below make a fresh one per call.
class Checker {
public:
    std::vector<ConfigProblem> problems;
    std::vector<ConfigProblem> warnings;

    void Add(std::string path, std::string message) { problems.push_back({std::move(path), std::move(message)}); }
    void Warn(std::string path, std::string message) { warnings.push_back({std::move(path), std::move(message)}); }

    /// The object member `key`, or null (with a problem when it is required or not an object).
    const Json* Obj(const Json& parent, const char* key, const std::string& path, Need need) {
        const std::string at = Join(path, key);
        auto it = parent.find(key);
        // A JSON null counts as absent, so an optional record may be written out as null without a
        // problem.
        if (it == parent.end() || it->is_null()) {
            if (need == Need::Required) Add(at, "missing");
            return nullptr;
        }
        if (!it->is_object()) {
            Add(at, "expected an object, got " + Describe(*it));
            return nullptr;
        }
        // Points into the parent's own storage: valid only while the configuration lives and is
        // not modified.
        return &*it;
    }

    /// A number member: absent is fine (it keeps 0), anything present must read as one.
    void Num(const Json& parent, const char* key, const std::string& path, Sign sign = Sign::Any,
             const char* what = "value") {
        auto it = parent.find(key);
        if (it == parent.end()) return;
        const std::string at = Join(path, key);
        auto v = AsFloat(*it);
        // Returning here keeps an unreadable value to a single problem and out of the sign test,
        // which needs a converted number.
        if (!v) {
            Add(at, "unreadable number " + Describe(*it));
            return;
        }
        if (sign == Sign::NonNegative && *v < 0.0f) Add(at, std::string("negative ") + what + " " + Describe(*it));
    }

    /// A whole-number member; returns its value when readable.
    std::optional<int> Int(const Json& parent, const char* key, const std::string& path, Sign sign = Sign::Any,
                           const char* what = "value") {
        auto it = parent.find(key);
        // Absent yields 0 and unreadable yields nullopt, so a caller can tell "nothing given" from
        // "already reported". Wave uses this for quantities.
        if (it == parent.end()) return 0;
        const std::string at = Join(path, key);
        auto v = AsInt(*it);
        if (!v) {
            Add(at, "unreadable whole number " + Describe(*it));
            return std::nullopt;
        }
        // A negative number is reported but still returned; callers that add values up have to
        // leave it out themselves, as Wave does with its test for more than 0.
        if (sign == Sign::NonNegative && *v < 0) Add(at, std::string("negative ") + what + " " + Describe(*it));
        return v;
    }

    void Bool(const Json& parent, const char* key, const std::string& path) {
        auto it = parent.find(key);
        if (it == parent.end()) return;
        if (!AsBool(*it)) Add(Join(path, key), "expected true or false, got " + Describe(*it));
    }

    // ---- shared records ----

    void MoveSpeed(const Json& e, const std::string& path) {
        if (const Json* m = Obj(e, "MoveSpeed", path, Need::Required)) Num(*m, "MoveSpeedBase", Join(path, "MoveSpeed"));
    }

    void AttackSpeed(const Json& e, const std::string& path) {
        if (const Json* a = Obj(e, "AttackSpeed", path, Need::Required)) {
            const std::string at = Join(path, "AttackSpeed");
            for (const char* k : {"AttackSpeedBase", "AttackCooldownBase", "AnimAtkSpeedBase"}) Num(*a, k, at);
        }
    }

    void Slow(const Json& e, const std::string& path) {
        // Shared by enemies and army units. Most of them have no slow, so absence passes; one that
        // is given must not have a negative strength or duration.
        if (const Json* s = Obj(e, "EffectSlow", path, Need::Optional)) {
            const std::string at = Join(path, "EffectSlow");
            Num(*s, "SlowBase", at, Sign::NonNegative, "slow");
            Num(*s, "SlowDurationBase", at, Sign::NonNegative, "duration");
        }
    }

    // ---- enemies ----

    void Enemy(const Json& m, const char* name, const std::string& path) {
        // The name serves twice: as the key to look up and, further down, to decide which boss
        // skill this entry must have.
        const Json* e = Obj(m, name, path, Need::Required);
        if (!e) return;
        const std::string at = Join(path, name);
        if (const Json* a = Obj(*e, "Attack", at, Need::Required)) Num(*a, "AttackBase", Join(at, "Attack"));
        if (const Json* h = Obj(*e, "Health", at, Need::Required)) Num(*h, "HealthBase", Join(at, "Health"));
        MoveSpeed(*e, at);
        AttackSpeed(*e, at);
        for (const char* k : {"AttackRangedBase", "CoinDropBase", "GoldDropBase", "GoldDropRateBase", "GemDropBase",
                              "ExpBase"})
            Num(*e, k, at);
        Slow(*e, at);
        // Comparing through a string_view compares the text; == on the plain char pointer would
        // compare addresses.
        const std::string_view n = name;
        // Boss2 without this record is a problem, while another enemy may omit it. Where it is
        // present it is checked in full whoever carries it, including the stun record inside it.
        // The Boss3 and Boss4 skills follow the same pattern.
        if (const Json* s = Obj(*e, "SkillOfBoss2", at, n == "Boss2" ? Need::Required : Need::Optional)) {
            const std::string sat = Join(at, "SkillOfBoss2");
            Num(*s, "Chance", sat);
            if (const Json* st = Obj(*s, "EffectStun", sat, Need::Required))
                Num(*st, "StunDurationBase", Join(sat, "EffectStun"), Sign::NonNegative, "duration");
        }
        if (const Json* s = Obj(*e, "SkillOfBoss3", at, n == "Boss3" ? Need::Required : Need::Optional)) {
            const std::string sat = Join(at, "SkillOfBoss3");
            Num(*s, "Chance", sat);
            Num(*s, "DamageBoost", sat);
        }
        if (const Json* s = Obj(*e, "SkillOfBoss4", at, n == "Boss4" ? Need::Required : Need::Optional)) {
            const std::string sat = Join(at, "SkillOfBoss4");
            for (const char* k : {"IncreasedAttackSpeed", "BuffDuration", "Cooldown"}) Num(*s, k, sat);
        }
    }

    void Enemies(const Json& root) {
        const Json* m = Obj(root, "EnemyManager", "", Need::Required);
        if (!m) return;
        const std::string at = "EnemyManager";
        Num(*m, "XHealth", at);
        Num(*m, "XAttack", at);
        // The list comes from the enum's own names, so a type added there is demanded of the
        // configuration at once. None is a placeholder without stats and is skipped.
        for (auto name : EnumNames<EnemiesType>::names) {
            if (name == "None") continue;
            // The std::string gives Enemy a null-terminated name; the temporary lives until the
            // call has returned.
            Enemy(*m, std::string(name).c_str(), at);
        }
    }

    // ---- army ----

    void ArmyCurve(const Json& a, const char* key, const std::string& path) {
        const Json* c = Obj(a, key, path, Need::Required);
        if (!c) return;
        const std::string at = Join(path, key);
        Num(*c, "ValueBase", at);
        Num(*c, "GoldCostToUpgradeBase", at, Sign::NonNegative, "cost");
        for (const char* k : {"X1", "X2", "Y2"}) Num(*c, k, at);
        // 0 passes because it means no level limit; only a negative limit is a problem.
        Int(*c, "MaxLevelUpgrade", at, Sign::NonNegative, "level");
    }

    void Army(const Json& root) {
        const Json* page = Obj(root, "ArmyPage", "", Need::Required);
        if (!page) return;
        const Json* m = Obj(*page, "ArmyManager", "ArmyPage", Need::Required);
        if (!m) return;
        const std::string at = "ArmyPage.ArmyManager";
        for (const char* name :
             {"Swordman", "Archer", "Horseman", "Mage", "Crossbowman", "Pikemen", "Ballista", "Catapult"}) {
            const Json* a = Obj(*m, name, at, Need::Required);
            // Skips just this unit, so the remaining ones are still checked in the same run.
            if (!a) continue;
            const std::string uat = Join(at, name);
            Num(*a, "GemCostToUnlock", uat, Sign::NonNegative, "cost");
            Num(*a, "CoinCostToBuy", uat, Sign::NonNegative, "cost");
            MoveSpeed(*a, uat);
            AttackSpeed(*a, uat);
            Num(*a, "AttackRangedBase", uat);
            ArmyCurve(*a, "AttackBase", uat);
            ArmyCurve(*a, "HealthBase", uat);
            Slow(*a, uat);
            // Only the shape matters here: the returned pointer is dropped, and a present value
            // that is not an object is still reported.
            Obj(*a, "BallistaProperty", uat, Need::Optional);
            const bool catapult = std::string_view(name) == "Catapult";
            // Only the catapult must have this record, but a radius given on another unit is
            // checked too.
            if (const Json* c = Obj(*a, "CatapultProperty", uat, catapult ? Need::Required : Need::Optional))
                Num(*c, "AoeBase", Join(uat, "CatapultProperty"), Sign::NonNegative, "radius");
        }
    }

    // ---- heroes ----

    void HeroCurve(const Json& h, const char* key, const std::string& path) {
        // Same idea as ArmyCurve, but hero curves have their own growth members: two for the value
        // and two for the gold cost.
        const Json* c = Obj(h, key, path, Need::Required);
        if (!c) return;
        const std::string at = Join(path, key);
        Num(*c, "ValueBase", at);
        Num(*c, "GoldCostToUpgradeBase", at, Sign::NonNegative, "cost");
        for (const char* k : {"XValue", "YValue", "XGold", "YGold"}) Num(*c, k, at);
        Int(*c, "MaxLevelUpgrade", at, Sign::NonNegative, "level");
    }

    /// Mira's faster attacks and Gareth's illusions last the buff duration: with none the
    /// skill is spent the moment it is fired and does nothing.
    void TimedSkill(const Json& skill, std::string_view hero, const std::string& path) {
        if (hero != "Mira" && hero != "Gareth") return;
        auto it = skill.find("BuffDurationBase");
        // A missing duration is taken as 0 and so draws the warning. An unreadable one gives
        // nullopt and stays silent here, because the Num call before this one has already reported
        // it.
        const std::optional<float> seconds = it != skill.end() ? AsFloat(*it) : std::optional<float>(0.0f);
        if (seconds && *seconds <= 0.0f)
            Warn(Join(path, "BuffDurationBase"),
                 std::string("no duration: ") +
                     (hero == "Mira" ? "Mira's faster attacks end" : "Gareth's illusions leave") +
                     " the moment the skill is fired");
    }

    void Heroes(const Json& root) {
        const Json* page = Obj(root, "KnightPage", "", Need::Required);
        if (!page) return;
        const Json* m = Obj(*page, "HeroManager", "KnightPage", Need::Required);
        if (!m) return;
        const std::string at = "KnightPage.HeroManager";
        for (const char* name : {"Arthur", "Mira", "Eldara", "Gareth"}) {
            const Json* h = Obj(*m, name, at, Need::Required);
            if (!h) continue;
            const std::string hat = Join(at, name);
            Num(*h, "GemCostToUnlock", hat, Sign::NonNegative, "cost");
            MoveSpeed(*h, hat);
            AttackSpeed(*h, hat);
            Num(*h, "AttackRangedBase", hat);
            Num(*h, "ExpBase", hat);
            if (const Json* s = Obj(*h, "Skill", hat, Need::Required)) {
                const std::string sat = Join(hat, "Skill");
                HeroCurve(*s, "SkillValueBase", sat);
                Num(*s, "CooldownBase", sat, Sign::NonNegative, "cooldown");
                Num(*s, "BuffDurationBase", sat, Sign::NonNegative, "duration");
                // Runs after the plain checks of the same record. A duration of 0 gives Mira or
                // Gareth a warning only; a negative one gives both a problem and the warning.
                TimedSkill(*s, name, sat);
            }
            HeroCurve(*h, "AttackBase", hat);
            HeroCurve(*h, "HealthBase", hat);
            HeroCurve(*h, "DefencBase", hat);
        }
    }

    // ---- stages ----

    void GiftEntry(const Json& g, const char* key, const std::string& path) {
        const Json* gift = Obj(g, key, path, Need::Required);
        if (!gift) return;
        const std::string at = Join(path, key);
        auto rt = gift->find("ResourceType");
        // The is_string test comes first because get<std::string> throws on any other kind. A
        // missing, non-text or unknown value all end as nullopt and share the one message below.
        auto type = rt != gift->end() && rt->is_string() ? ParseEnum<ResourceOfGameType>(rt->get<std::string>())
                                                         : std::nullopt;
        // None is refused separately, since it is a member of the enum but names nothing to hand
        // out.
        if (!type || *type == ResourceOfGameType::None)
            Add(Join(at, "ResourceType"), "not a resource (Coin, Gold or Gem): " +
                                              (rt != gift->end() ? Describe(*rt) : std::string("missing")));
        Int(*gift, "Quantity", at, Sign::NonNegative, "quantity");
    }

    void Wave(const Json& w, const std::string& path) {
        if (!w.is_object()) {
            Add(path, "expected an object, got " + Describe(w));
            return;
        }
        const std::string at = Join(path, "TotalEnemys");
        auto it = w.find("TotalEnemys");
        // Tested before the list check so that missing, null and [] all get the message about a
        // wave that never ends; any other value that is not a list gets the next one.
        if (it == w.end() || it->is_null() || (it->is_array() && it->empty())) {
            Add(at, "a wave without enemies never ends");
            return;
        }
        if (!it->is_array()) {
            Add(at, "expected a list, got " + Describe(*it));
            return;
        }
        // Wider than the int quantities it sums: two entries of 2,000,000,000 make 4,000,000,000,
        // more than a 32-bit int can hold.
        long long total = 0;
        bool boss = false, others = false;
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& e = (*it)[i];
            const std::string eat = Index(at, i);
            if (!e.is_object()) {
                Add(eat, "expected an object, got " + Describe(e));
                continue;
            }
            auto type = e.find("EnemyType");
            // Stays empty for a missing, non-text or unknown type. The entry is then reported, but
            // its quantity is still read and counted, so a misspelt type does not also make the
            // wave look empty.
            const std::optional<int> index = type != e.end() && type->is_string()
                                                 ? EnemyInWave::EnemyIndexOf(type->get<std::string>())
                                                 : std::nullopt;
            if (!index)
                Add(Join(eat, "EnemyType"), "not an enemy type: " +
                                                (type != e.end() ? Describe(*type) : std::string("missing")));
            if (auto q = Int(e, "Quantity", eat, Sign::NonNegative, "quantity"); q && *q > 0) {
                total += *q;
                // The conditional picks which flag to set. Entries with quantity 0 never get here,
                // so a boss listed with 0 does not count as sharing the wave.
                if (index) (*index >= kFirstBossIndex ? boss : others) = true;
            }
        }
        // Also catches a filled list that brings nobody: quantities 0 and -2 leave the total at 0.
        // A usable mix such as 3 Wolf and 1 Boss1 totals 4 with both flags set, and draws only the
        // warning.
        if (total == 0) Add(at, "a wave without enemies never ends");
        else if (boss && others)
            Warn(at, "a boss shares this wave with other enemies: an army that fells them as they come out "
                     "clears the wave before the boss leaves its door");
    }

    void Stage(const Json& s, const std::string& path) {
        if (const Json* g = Obj(s, "GiftPassWave", path, Need::Required)) {
            const std::string gat = Join(path, "GiftPassWave");
            for (const char* k : {"GiftPassWave3", "GiftPassWave6", "GiftPassWave9"}) GiftEntry(*g, k, gat);
        }
        const std::string at = Join(path, "TotalWaves");
        auto it = s.find("TotalWaves");
        if (it == s.end() || it->is_null()) {
            Add(at, "missing: a stage has nine waves");
            return;
        }
        if (!it->is_array()) {
            Add(at, "expected a list, got " + Describe(*it));
            return;
        }
        // A wrong count does not stop the walk: with ten waves this adds one problem and all ten
        // are still checked.
        if (it->size() != kWavesPerStage)
            Add(at, "a stage has nine waves, this one has " + std::to_string(it->size()));
        for (size_t i = 0; i < it->size(); ++i) Wave((*it)[i], Index(at, i));
    }

    void Stages(const Json& root) {
        const Json* page = Obj(root, "BattlePage", "", Need::Required);
        if (!page) return;
        const Json* m = Obj(*page, "StageManager", "BattlePage", Need::Required);
        if (!m) return;
        const std::string at = "BattlePage.StageManager";
        Int(*m, "CountToStartWave", at, Sign::NonNegative, "countdown");
        Int(*m, "FreeCoinOnBattleStart", at, Sign::NonNegative, "coin amount");
        Num(*m, "TimeToSpawnEnemy", at, Sign::NonNegative, "interval");
        const Json* stages = Obj(*m, "TotalStage", at, Need::Required);
        if (!stages) return;
        const std::string sat = Join(at, "TotalStage");
        // Built with the same StageKey function that ConfigDatas offers, so the names demanded
        // here follow any change to its format.
        std::set<std::string> expected;
        for (int i = 0; i < kStageCount; ++i)
            expected.insert(ConfigDatas::BattlePages::StageManagers::StageKey(i));
        // This pass finds keys that do not belong, such as Stage6, and checks those that do; the
        // loop after it finds the ones left out. A Stage2 set to null is reported once, here,
        // because the key itself exists.
        for (const auto& [key, value] : stages->items()) {
            const std::string kat = Join(sat, key);
            if (!expected.count(key)) {
                Add(kat, "not a stage key (Stage1 ... Stage5)");
                continue;
            }
            if (!value.is_object()) {
                Add(kat, "expected an object, got " + Describe(value));
                continue;
            }
            Stage(value, kat);
        }
        for (const auto& key : expected)
            if (stages->find(key) == stages->end()) Add(Join(sat, key), "missing");
    }

    void Check(const Json& root) {
        // Every later step looks up members of the root, so anything but an object ends the walk
        // with this single problem.
        if (!root.is_object()) {
            Add("(root)", "expected an object");
            return;
        }
        if (const Json* s = Obj(root, "System", "", Need::Required)) {
            Bool(*s, "IsShowLogView", "System");
            Num(*s, "TimeAutoSaveGame", "System", Sign::NonNegative, "interval");
        }
        Enemies(root);
        Army(root);
        Stages(root);
        Heroes(root);
        // For these two pages only the kind is checked here; their contents are left to the reader
        // in CheckGameConfigs.
        Obj(root, "StorePage", "", Need::Optional);
        Obj(root, "DungeonPage", "", Need::Optional);
    }
};

}  // namespace

std::vector<ConfigProblem> CheckGameConfigs(const Json& config) {
    Checker c;
    c.Check(config);
    // The reader reports by throwing, which gives one problem at most, whereas the walk gathers
    // them all. It therefore runs only on a configuration the walk has passed, and what it reads
    // is discarded.
    if (c.problems.empty()) {
        // Whatever the walk above does not know of, the reader still has to take.
        try {
            ReadGameConfigs(config);
        } catch (const ReadError& e) {
            c.Add(e.path(), e.what());
        }
    }
    return c.problems;
}

// Does the whole walk again and drops the problems, so warnings are available even for a
// configuration that is not usable.
std::vector<ConfigProblem> ConfigWarnings(const Json& config) {
    Checker c;
    c.Check(config);
    return c.warnings;
}

std::string FormatProblems(const std::vector<ConfigProblem>& problems) {
    // Every entry ends in a newline, the last one included; an empty list gives an empty text.
    std::string out;
    for (const auto& p : problems) {
        out += p.path;
        out += ": ";
        out += p.message;
        out += '\n';
    }
    return out;
}

int CheckConfigFile(const std::filesystem::path& file, std::ostream& out) {
    const std::string name = file.string();
    // 16 shifted left by 20 bits is 16,777,216 bytes, or 16 MiB.
    constexpr std::uintmax_t kMaxConfigBytes = 16u << 20;  // the shipped one is a few dozen KB
    std::string bytes, why;
    // A picture or a save file is no configuration: say so rather than print its bytes.
    if (!util::ReadTextFile(file, kMaxConfigBytes, "a configuration (JSON)", bytes, why)) {
        out << name << ": " << why << "\n";
        return 1;
    }
    Json config;
    try {
        config = Json::parse(bytes);
    } catch (const Json::exception& e) {  // also a number too large for a double
        // The parser's message can quote the text it stopped at, so it goes through Printable
        // before it is shown.
        out << name << ": not JSON: " << util::Printable(e.what()) << "\n";
        return 1;
    }
    const auto problems = CheckGameConfigs(config);
    const auto warnings = ConfigWarnings(config);
    // Problems alone decide the exit code: warnings are printed in both branches, after the
    // verdict, and never turn 0 into 1.
    if (problems.empty()) {
        out << file.string() << ": the configuration is usable\n";
        for (const auto& w : warnings) out << "warning: " << w.path << ": " << w.message << "\n";
        return 0;
    }
    out << file.string() << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << "\n"
        << FormatProblems(problems);
    for (const auto& w : warnings) out << "warning: " << w.path << ": " << w.message << "\n";
    return 1;
}

}  // namespace datajson
