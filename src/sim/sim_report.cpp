/*
 * Formats finished battles as text or as JSON from the same inputs. PrintText and PrintJson go
 * through the runs in the order given and then take their closing figures from Summarize, so both
 * show the same means, differing only in rounding. The helpers in the unnamed namespace turn
 * counts indexed by enum value, boss skips and options into named entries. No state is kept
 * between calls, and the options and runs are only read.
 */
#include "sim/sim_report.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "data/game_enums.h"

namespace sim {
namespace {

using Json = nlohmann::ordered_json;

// Rounds to two decimals. In the default rounding mode a tie goes to the even digit: 0.125 becomes
// 12.5, then 12, and returns 0.12.
double Round2(double v) { return std::nearbyint(v * 100.0) / 100.0; }

/// Non-zero entries by name, in enumeration order.
template <class E, size_t N>
Json ByName(const std::array<int, N>& counts) {
    // Created as an object so that a run without entries prints {} and not null.
    Json j = Json::object();
    // Starts at 1, so a count stored under enum value 0 would not appear in the list.
    for (size_t i = 1; i < N; ++i)
        if (counts[i] != 0) j[std::string(EnumName(static_cast<E>(i)))] = counts[i];
    return j;
}

// The text twin of ByName, giving entries like "A=3 B=1" parted by spaces. A dash stands for an
// empty list, so the label before it is never left without a value.
template <class E, size_t N>
std::string ByNameText(const std::array<int, N>& counts) {
    std::string s;
    for (size_t i = 1; i < N; ++i) {
        if (counts[i] == 0) continue;
        if (!s.empty()) s += ' ';
        s.append(EnumName(static_cast<E>(i))).append("=").append(std::to_string(counts[i]));
    }
    return s.empty() ? "-" : s;
}

Json SkipsJson(const std::vector<BossSkip>& skips) {
    // An explicit array, so that no skips prints [] and not null.
    Json list = Json::array();
    for (const BossSkip& s : skips)
        list.push_back(Json{{"wave", s.wave}, {"type", std::string(EnumName(s.type))}, {"count", s.count}});
    return list;
}

/// "met 3 of 3" or "met 2 of 3, skipped Boss5 on wave 9".
std::string BossesText(const SimRun& r) {
    std::string s = "bosses met " + std::to_string(r.BossesMetTotal()) + " of " + std::to_string(r.BossesPlannedTotal());
    for (size_t i = 0; i < r.bossesSkipped.size(); ++i) {
        const BossSkip& k = r.bossesSkipped[i];
        // The first skip opens the clause and later ones only add a comma; without skips the loop
        // never runs and the text ends after the totals.
        s += i == 0 ? ", skipped " : ", ";
        // The number is written only for more than one: a count of 2 gives "2 Boss5 on wave 9".
        if (k.count > 1) s += std::to_string(k.count) + " ";
        s.append(EnumName(k.type)).append(" on wave ").append(std::to_string(k.wave));
    }
    return s;
}

// The order decides when several flags are set: an error hides a stall, and a stall hides victory
// or defeat. No word is longer than seven letters, which fits the %-7s column in PrintText.
const char* Outcome(const SimRun& r) {
    if (r.configError) return "error";
    if (r.stalled) return "stalled";
    return r.victory ? "victory" : "defeat";
}

// Keeps the order of the list and any repeats, since for the recruit option the order itself
// carries meaning.
std::string ArmyList(const std::vector<ArmyType>& types) {
    std::string s;
    for (ArmyType t : types) {
        if (!s.empty()) s += ',';
        s.append(EnumName(t));
    }
    return s.empty() ? "-" : s;
}

Json OptionsJson(const SimOptions& o) {
    Json units = Json::array(), order = Json::array();
    for (ArmyType t : o.unlocks) units.push_back(std::string(EnumName(t)));
    for (ArmyType t : o.recruit) order.push_back(std::string(EnumName(t)));
    // ordered_json keeps the keys in the order written here, so moving a line changes the printed
    // output.
    return Json{{"stage", o.stage},
                {"hero", HeroName(o.hero)},
                {"heroLevel", o.heroLevel},
                {"heroUpgrades", o.heroUpgrades >= 0 ? o.heroUpgrades : o.heroLevel},
                {"armyLevel", o.armyLevel},
                {"unlock", units},
                {"recruit", order},
                {"maxUnits", o.maxUnits},
                {"heroBehaviour", BehaviourName(o.behaviour)},
                {"useSkill", o.useSkill},
                {"seed", o.seed},
                {"runs", o.runs},
                {"maxSeconds", o.maxSeconds}};
}

// Only the fractional figures pass through Round2; the counts are written as they are. The totals
// come from the run's own methods, while the ByType lists leave out zero entries.
Json RunJson(const SimRun& r) {
    return Json{{"seed", r.seed},
                {"result", Outcome(r)},
                {"victory", r.victory},
                {"wavesCleared", r.wavesCleared},
                {"battleSeconds", Round2(r.battleSeconds)},
                {"recruited", r.RecruitedTotal()},
                {"recruitedByType", ByName<ArmyType>(r.recruited)},
                {"lost", r.LostTotal()},
                {"lostByType", ByName<ArmyType>(r.lost)},
                {"heroFell", r.heroFell},
                {"kills", r.KillsTotal()},
                {"killsByType", ByName<EnemiesType>(r.kills)},
                {"bossesPlanned", r.BossesPlannedTotal()},
                {"bossesMet", r.BossesMetTotal()},
                {"bossesMetByType", ByName<EnemiesType>(r.bossesMet)},
                {"bossesSkipped", SkipsJson(r.bossesSkipped)},
                {"gold", r.gold},
                {"gems", r.gems},
                {"coins", Round2(r.coins)},
                {"experience", Round2(r.experience)},
                {"heroLevelsGained", r.heroLevelsGained},
                {"skillsFired", r.skillsFired}};
}

}  // namespace

// Works in two passes: the loop adds plain sums into the mean fields, and the division afterwards
// turns them into means. Counts, kills and boss figures stay totals.
SimSummary Summarize(const std::vector<SimRun>& runs) {
    SimSummary s;
    s.runs = static_cast<int>(runs.size());
    // With no runs all figures stay 0; going on would divide zero by zero and give NaN.
    if (runs.empty()) return s;
    double victorySeconds = 0.0;
    for (const SimRun& r : runs) {
        s.victories += r.victory ? 1 : 0;
        s.stalled += r.stalled ? 1 : 0;
        s.heroFell += r.heroFell ? 1 : 0;
        s.meanWaves += r.wavesCleared;
        s.meanSeconds += r.battleSeconds;
        // Kept apart from meanSeconds because it has its own divisor. Victories of 100, 110 and
        // 120 s and a defeat of 50 s give a mean of 95 s, but 110 s over the victories.
        if (r.victory) victorySeconds += r.battleSeconds;
        s.meanRecruited += r.RecruitedTotal();
        s.meanLost += r.LostTotal();
        s.meanKills += r.KillsTotal();
        s.meanGold += r.gold;
        s.meanGems += r.gems;
        s.meanExperience += r.experience;
        for (size_t i = 0; i < s.kills.size(); ++i) s.kills[i] += r.kills[i];
        s.bossesMet += r.BossesMetTotal();
        s.bossesPlanned += r.BossesPlannedTotal();
        // A run counts once here however many bosses it skipped, while the next line adds every
        // skipped boss. One run that skipped two of one type and one of another adds 1 here and 3
        // there.
        s.runsWithBossSkipped += r.bossesSkipped.empty() ? 0 : 1;
        for (const BossSkip& k : r.bossesSkipped) s.bossesSkipped[static_cast<size_t>(k.type)] += k.count;
    }
    const double n = static_cast<double>(runs.size());
    s.winRate = s.victories / n;
    // Each mean summed in the loop has to be in this list; a field left out would be reported as a
    // sum.
    for (double* v : {&s.meanWaves, &s.meanSeconds, &s.meanRecruited, &s.meanLost, &s.meanKills, &s.meanGold,
                      &s.meanGems, &s.meanExperience})
        *v /= n;
    s.meanVictorySeconds = s.victories > 0 ? victorySeconds / s.victories : 0.0;
    return s;
}

// Writes the setup first, then three lines for each run, then the summary.
void PrintText(std::ostream& out, const SimOptions& o, const std::vector<SimRun>& runs) {
    // A negative heroUpgrades means the upgrades follow the hero's level: -1 at level 5 shows 5.
    // OptionsJson applies the same rule.
    const int upgrades = o.heroUpgrades >= 0 ? o.heroUpgrades : o.heroLevel;
    out << "stage " << o.stage << ", " << HeroName(o.hero) << " level " << o.heroLevel << " (upgrades " << upgrades
        << "), army level " << o.armyLevel << ", "
        << (o.unlocks.empty() ? std::string("no types unlocked beyond the free ones")
                              : "also unlocked " + ArmyList(o.unlocks))
        << ", recruit "
        << ArmyList(o.recruit) << (o.maxUnits > 0 ? " up to " + std::to_string(o.maxUnits) : std::string()) << ", hero "
        << BehaviourName(o.behaviour) << ", skill " << (o.useSkill ? "on" : "off") << "\n";
    // Shared by the formatted lines; snprintf writes at most 255 characters and the terminator.
    // The lists by name vary in length and go straight to the stream, so this limit does not touch
    // them.
    char line[256];
    for (const SimRun& r : runs) {
        std::snprintf(line, sizeof line, "seed %llu: %-7s waves %d  %7.1f s  recruited %d lost %d%s  kills %d  gold %d gems %d exp %.0f\n",
                      static_cast<unsigned long long>(r.seed), Outcome(r), r.wavesCleared, r.battleSeconds,
                      r.RecruitedTotal(), r.LostTotal(), r.heroFell ? " (hero fell)" : "", r.KillsTotal(), r.gold,
                      r.gems, r.experience);
        out << line;
        out << "    recruited " << ByNameText<ArmyType>(r.recruited) << "; lost " << ByNameText<ArmyType>(r.lost)
            << "; killed " << ByNameText<EnemiesType>(r.kills) << "\n";
        out << "    " << BossesText(r) << "\n";
    }
    const SimSummary s = Summarize(runs);
    std::snprintf(line, sizeof line,
                  "summary: %d of %d won (%.0f %%), %d stalled; waves %.2f; %.1f s (victories %.1f s); recruited %.1f lost %.1f; "
                  "kills %.1f; gold %.1f gems %.1f exp %.1f; hero fell in %d\n",
                  s.victories, s.runs, s.winRate * 100.0, s.stalled, s.meanWaves, s.meanSeconds, s.meanVictorySeconds,
                  s.meanRecruited, s.meanLost, s.meanKills, s.meanGold, s.meanGems, s.meanExperience, s.heroFell);
    out << line << "    killed " << ByNameText<EnemiesType>(s.kills) << "\n";
    // The list of skipped types, in brackets, appears only when at least one run skipped a boss.
    out << "    bosses met " << s.bossesMet << " of " << s.bossesPlanned << "; runs with a boss skipped "
        << s.runsWithBossSkipped << (s.runsWithBossSkipped > 0 ? " (" + ByNameText<EnemiesType>(s.bossesSkipped) + ")" : "")
        << "\n";
}

void PrintJson(std::ostream& out, const SimOptions& o, const std::vector<SimRun>& runs) {
    Json list = Json::array();
    for (const SimRun& r : runs) list.push_back(RunJson(r));
    // Summarize gets the unrounded runs, so the means are rounded once, at the end, and not built
    // from the rounded figures in the list.
    const SimSummary s = Summarize(runs);
    Json summary{{"runs", s.runs},
                 {"victories", s.victories},
                 {"stalled", s.stalled},
                 {"winRate", Round2(s.winRate)},
                 {"meanWavesCleared", Round2(s.meanWaves)},
                 {"meanBattleSeconds", Round2(s.meanSeconds)},
                 {"meanVictorySeconds", Round2(s.meanVictorySeconds)},
                 {"meanRecruited", Round2(s.meanRecruited)},
                 {"meanLost", Round2(s.meanLost)},
                 {"meanKills", Round2(s.meanKills)},
                 {"killsByType", ByName<EnemiesType>(s.kills)},
                 {"bossesPlanned", s.bossesPlanned},
                 {"bossesMet", s.bossesMet},
                 {"runsWithBossSkipped", s.runsWithBossSkipped},
                 {"bossesSkippedByType", ByName<EnemiesType>(s.bossesSkipped)},
                 {"meanGold", Round2(s.meanGold)},
                 {"meanGems", Round2(s.meanGems)},
                 {"meanExperience", Round2(s.meanExperience)},
                 {"heroFell", s.heroFell}};
    // The argument 2 indents the output by two spaces a level.
    out << Json{{"options", OptionsJson(o)}, {"runs", list}, {"summary", summary}}.dump(2) << "\n";
}

}  // namespace sim
