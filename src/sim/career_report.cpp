/*
 * Turns played careers into a summary, into text and into JSON. SummarizeCareers folds the list
 * into one CareerSummary, and both printers call it on the careers they are given, so the table
 * and the JSON report rest on the same figures. CareerToJson and CareerFromJson form a pair bound
 * by their key names: the runner passes careers through both, so a key renamed in one has to be
 * renamed in the other. Times are rounded on the way out, which means a career read back holds
 * seconds to two decimals. The summary and the options are written but not read back here.
 */
#include "sim/career_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/game_enums.h"
#include "sim/sim_options.h"

namespace sim {
namespace {

using Json = nlohmann::ordered_json;

// nearbyint follows the current rounding mode, by default halves to even: 0.125 becomes 12.5, then
// 12, and comes out as 0.12.
double RoundCents(double v) { return std::nearbyint(v * 100.0) / 100.0; }

// Serves the text lines only; the JSON keeps the zone as a number. A zone outside 0 to 3 prints as
// "-" and does not index the table.
const char* ZoneName(int zone) {
    static const char* const kZones[] = {"x1", "x1.2", "x1.5", "x2.5"};
    return zone >= 0 && zone < 4 ? kZones[zone] : "-";
}

using HeroStages = std::array<std::array<int, 5>, 4>;

/// Battles, wins and the win rate of each hero on each stage.
Json HeroStagesJson(const HeroStages& battles, const HeroStages& wins) {
    // An ordered_json object keeps the order of insertion, so the heroes appear by index and not
    // by alphabet.
    Json heroes = Json::object();
    for (size_t h = 0; h < 4; ++h) {
        Json perStage = Json::array();
        for (size_t i = 0; i < 5; ++i) {
            const int n = battles[h][i], w = wins[h][i];
            // A hero who never fought on a stage gets the rate 0.0 in place of a division by zero;
            // a reader tells him from one who lost everything by "battles" being 0. Two wins of
            // three give 0.67.
            perStage.push_back(Json{{"battles", n}, {"wins", w}, {"winRate", n > 0 ? RoundCents(double(w) / n) : 0.0}});
        }
        heroes[HeroName(static_cast<int>(h))] = perStage;
    }
    return heroes;
}

/// One row's hero cells of a text table: "W % of N |" per hero, "-" where none played.
std::string HeroCells(const HeroStages& battles, const HeroStages& wins, size_t stage) {
    std::string cells;
    char cell[48];
    for (size_t h = 0; h < 4; ++h) {
        const int n = battles[h][stage];
        // The test for zero also guards the division below. With 2 wins of 3 the other branch
        // prints " 67 % of 3 |"; the multiplication by 100.0 comes first and makes the whole sum
        // floating point.
        if (n == 0) std::snprintf(cell, sizeof cell, " - |");
        else std::snprintf(cell, sizeof cell, " %.0f %% of %d |", 100.0 * wins[h][stage] / n, n);
        cells += cell;
    }
    return cells;
}

// The victory and stalled flags travel as one word, and stalled takes precedence. BattleFromJson
// reads back each key written here.
Json BattleJson(const CareerBattle& b) {
    Json unlocked = Json::array();
    for (const std::string& u : b.unlocked) unlocked.push_back(u);
    return Json{{"stage", b.stage},
                {"try", b.attempt},
                {"hero", HeroName(b.hero)},
                {"result", b.stalled ? "stalled" : b.victory ? "victory" : "defeat"},
                {"wavesCleared", b.wavesCleared},
                {"battleSeconds", RoundCents(b.battleSeconds)},
                {"goldDropped", b.goldDropped},
                {"payZone", b.payZone},
                {"goldPaid", b.goldPaid},
                {"goldGifts", b.goldGifts},
                {"gemsEarned", b.gemsEarned},
                {"goldSpent", b.goldSpent},
                {"gemsSpent", b.gemsSpent},
                {"upgrades", b.upgrades},
                {"unlocked", unlocked},
                {"heroLevel", b.heroLevel},
                {"heroStatLevel", b.heroStatLevel},
                {"armyLevel", b.armyLevel},
                {"armyTypes", b.armyTypes},
                {"gold", b.gold},
                {"gems", b.gems}};
}

// Each key is required: at() throws when one is missing, and for a worker's file RunCareers
// catches that and reports it as its error.
CareerBattle BattleFromJson(const Json& j) {
    CareerBattle b;
    b.stage = j.at("stage");
    b.attempt = j.at("try");
    b.hero = ParseHero(j.at("hero").get<std::string>());
    const std::string result = j.at("result");
    // Both flags come from the one word; "defeat" leaves both false.
    b.victory = result == "victory";
    b.stalled = result == "stalled";
    b.wavesCleared = j.at("wavesCleared");
    b.battleSeconds = j.at("battleSeconds");
    b.goldDropped = j.at("goldDropped");
    b.payZone = j.at("payZone");
    b.goldPaid = j.at("goldPaid");
    b.goldGifts = j.at("goldGifts");
    b.gemsEarned = j.at("gemsEarned");
    b.goldSpent = j.at("goldSpent");
    b.gemsSpent = j.at("gemsSpent");
    b.upgrades = j.at("upgrades");
    for (const auto& u : j.at("unlocked")) b.unlocked.push_back(u.get<std::string>());
    b.heroLevel = j.at("heroLevel");
    b.heroStatLevel = j.at("heroStatLevel");
    b.armyLevel = j.at("armyLevel");
    b.armyTypes = j.at("armyTypes");
    b.gold = j.at("gold");
    b.gems = j.at("gems");
    return b;
}

// Tries and battle medians go out unrounded because Percentile returns one of the counted values,
// not a point between two, so they are whole numbers already. Means and hours are rounded to two
// decimals.
Json SummaryJson(const CareerSummary& s) {
    Json stages = Json::array();
    for (int i = 0; i < 5; ++i)
        stages.push_back(Json{{"stage", i + 1},
                              {"triesMedian", s.triesMedian[static_cast<size_t>(i)]},
                              {"triesP90", s.triesP90[static_cast<size_t>(i)]},
                              {"triesMax", s.triesMax[static_cast<size_t>(i)]}});
    const Json heroes = HeroStagesJson(s.heroBattles, s.heroWins);
    Json bought = Json::object();
    // Army types are keyed by name, for the values 1 to 8; entries 0 and 9 of the table are not
    // written.
    for (int t = 1; t <= 8; ++t) bought[std::string(EnumName(static_cast<ArmyType>(t)))] = s.armyBoughtBy[static_cast<size_t>(t)];
    Json summary{{"careers", s.careers},
                 {"finished", s.finished},
                 {"firstTryStage1", RoundCents(s.firstTryStage1)},
                 {"stages", stages},
                 {"heroWinRates", heroes},
                 {"battlesMedian", s.battlesMedian},
                 {"hoursMedian", RoundCents(s.hoursMedian)},
                 {"hoursMin", RoundCents(s.hoursMin)},
                 {"hoursMax", RoundCents(s.hoursMax)},
                 {"armyBoughtByCareers", bought},
                 {"goldEarnedMean", RoundCents(s.goldEarnedMean)},
                 {"goldSpentMean", RoundCents(s.goldSpentMean)},
                 {"gemsEarnedMean", RoundCents(s.gemsEarnedMean)},
                 {"gemsSpentMean", RoundCents(s.gemsSpentMean)}};
    // The "heroTrials" key exists only when trials were played, so a consumer has to test for it.
    if (HasTrials(s)) {
        Json trials = HeroStagesJson(s.trialBattles, s.trialWins);
        Json spread = Json::array();
        for (int i = 1; i <= 5; ++i) spread.push_back(RoundCents(TrialSpread(s, i)));
        // This key sits beside the hero names in the same object, so code that walks the object
        // must not take each entry for a hero.
        trials["spreadPoints"] = spread;
        summary["heroTrials"] = trials;
    }
    return summary;
}

// The number of jobs is not written, which keeps the output the same however many processes played
// the careers.
Json OptionsJson(const CareerOptions& o) {
    Json j{{"policy", PolicyName(o.policy)},
           {"hero", o.heroPolicy == HeroPolicy::Rotate ? "rotate" : HeroName(o.hero)},
           {"maxTries", o.maxTries},
           {"careers", o.careers},
           {"seed", o.seed},
           {"maxSeconds", o.maxSeconds}};
    if (o.heroTrials > 0) j["heroTrials"] = o.heroTrials;
    return j;
}

}  // namespace

// Takes the list by value because sorting reorders it; the caller's own order stays. An empty list
// gives 0.
double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // Nearest rank: the smallest value with at least q of the values at or below it.
    const auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size())));
    // The rank counts from 1, hence the minus one. For four values, q = 0.5 gives rank 2, the
    // second smallest, and q = 0.9 gives ceil(3.6) = 4, the largest. The clamp lifts the rank 0 of
    // q = 0 to 1 and holds a q above 1 at the last value.
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// Looks at battles and not at wins, so trials that were all lost still count as played.
bool HasTrials(const CareerSummary& s) {
    for (const auto& perStage : s.trialBattles)
        for (int n : perStage)
            if (n > 0) return true;
    return false;
}

double TrialSpread(const CareerSummary& s, int stage) {
    const auto i = static_cast<size_t>(std::clamp(stage, 1, 5) - 1);
    // The bounds start at the wrong ends of the range so that the first hero with trials sets
    // both. Rates of 0.8 and 0.5 then give 30 points, and a single hero gives 0.
    double lo = 1.0, hi = 0.0;
    bool any = false;
    for (size_t h = 0; h < 4; ++h) {
        const int n = s.trialBattles[h][i];
        // Without this skip a hero with no trials would divide by zero.
        if (n == 0) continue;
        const double rate = static_cast<double>(s.trialWins[h][i]) / n;
        lo = std::min(lo, rate);
        hi = std::max(hi, rate);
        any = true;
    }
    return any ? 100.0 * (hi - lo) : 0.0;
}

// The figures have different bases: hours and battle medians cover finished careers, tries cover
// the careers that played the stage, and the means and the first-try share cover all careers. An
// empty list leaves every figure at zero.
CareerSummary SummarizeCareers(const std::vector<Career>& careers) {
    CareerSummary s;
    s.careers = static_cast<int>(careers.size());
    std::array<std::vector<double>, 5> tries;
    std::vector<double> hours, battles;
    int firstTry = 0;
    double goldEarned = 0, goldSpent = 0, gemsEarned = 0, gemsSpent = 0;
    for (const Career& c : careers) {
        // An unfinished career still adds its battles, gold and gems below, but its shorter play
        // time stays out of the hours.
        if (c.stagesCleared == 5) {
            ++s.finished;
            hours.push_back(c.battleSeconds / 3600.0);
            battles.push_back(static_cast<double>(c.battles.size()));
        }
        for (size_t i = 0; i < 5; ++i) {
            // Zero tries means the stage was not played. Counting it would drag the median down:
            // tries of 1 and 3 have the median 1, but with two zeros added it would be 0.
            if (c.tries[i] == 0) continue;
            tries[i].push_back(c.tries[i]);
            s.triesMax[i] = std::max(s.triesMax[i], c.tries[i]);
        }
        if (!c.battles.empty() && c.battles.front().stage == 1 && c.battles.front().victory) ++firstTry;
        for (const CareerBattle& b : c.battles) {
            // The clamps keep both indices inside the 4 by 5 tables, and the stage turns from
            // 1-based to 0-based.
            const auto h = static_cast<size_t>(std::clamp(b.hero, 0, 3));
            const auto st = static_cast<size_t>(std::clamp(b.stage, 1, 5) - 1);
            ++s.heroBattles[h][st];
            s.heroWins[h][st] += b.victory ? 1 : 0;
            goldEarned += b.goldDropped + b.goldPaid + b.goldGifts;
            goldSpent += b.goldSpent;
            gemsEarned += b.gemsEarned;
            gemsSpent += b.gemsSpent;
        }
        // Adds one per career that owns the type. The loop runs over the career's own array, so
        // armyBoughtBy must have at least as many entries.
        for (size_t t = 0; t < c.armyBought.size(); ++t) s.armyBoughtBy[t] += c.armyBought[t] ? 1 : 0;
        if (c.heroTrials > 0) {
            for (size_t i = 0; i < 5; ++i) {
                if (static_cast<int>(i) >= c.stagesCleared) continue;  // trials follow the stages won
                for (size_t h = 0; h < 4; ++h) {
                    // A career stores its trials as one number, the battles per hero and stage, so
                    // the totals are rebuilt from the stages cleared. With 20 trials and 3 stages
                    // cleared, each hero gets 20 battles on stages 1 to 3 and none on 4 and 5.
                    s.trialBattles[h][i] += c.heroTrials;
                    s.trialWins[h][i] += c.trialWins[h][i];
                }
            }
        }
    }
    for (size_t i = 0; i < 5; ++i) {
        s.triesMedian[i] = Percentile(tries[i], 0.5);
        s.triesP90[i] = Percentile(tries[i], 0.9);
    }
    // No careers would make each mean 0 / 0, so the defaults stay.
    if (!careers.empty()) {
        const double n = static_cast<double>(careers.size());
        s.firstTryStage1 = firstTry / n;
        s.goldEarnedMean = goldEarned / n;
        s.goldSpentMean = goldSpent / n;
        s.gemsEarnedMean = gemsEarned / n;
        s.gemsSpentMean = gemsSpent / n;
    }
    s.hoursMedian = Percentile(hours, 0.5);
    // min_element of an empty list returns its end, which must not be dereferenced.
    if (!hours.empty()) {
        s.hoursMin = *std::min_element(hours.begin(), hours.end());
        s.hoursMax = *std::max_element(hours.begin(), hours.end());
    }
    s.battlesMedian = Percentile(battles, 0.5);
    return s;
}

Json CareerToJson(const Career& c) {
    Json battles = Json::array();
    for (const CareerBattle& b : c.battles) battles.push_back(BattleJson(b));
    Json tries = Json::array();
    for (int t : c.tries) tries.push_back(t);
    Json bought = Json::array();
    // Types are stored by name, so the reader maps them back through the enum and does not depend
    // on their numbers.
    for (int t = 1; t <= 8; ++t)
        if (c.armyBought[static_cast<size_t>(t)]) bought.push_back(std::string(EnumName(static_cast<ArmyType>(t))));
    Json j{{"seed", c.seed},
           {"heroTarget", HeroName(c.heroTarget)},
           {"stagesCleared", c.stagesCleared},
           {"gaveUp", c.gaveUp},
           {"tries", tries},
           {"battleSeconds", RoundCents(c.battleSeconds)},
           {"armyBought", bought},
           {"battles", battles}};
    if (c.heroTrials > 0) {
        Json trials{{"battles", c.heroTrials}};
        for (size_t h = 0; h < 4; ++h) {
            Json wins = Json::array();
            for (size_t i = 0; i < 5; ++i) wins.push_back(c.trialWins[h][i]);
            trials[HeroName(static_cast<int>(h))] = wins;
        }
        j["heroTrials"] = trials;
    }
    return j;
}

// Tries and trial wins may be shorter than five entries, the rest keeping their defaults; an army
// name that ParseEnum does not know is passed over. Other missing keys throw, except "heroTrials".
Career CareerFromJson(const Json& j) {
    Career c;
    c.seed = j.at("seed");
    c.heroTarget = ParseHero(j.at("heroTarget").get<std::string>());
    c.stagesCleared = j.at("stagesCleared");
    c.gaveUp = j.at("gaveUp");
    for (size_t i = 0; i < 5 && i < j.at("tries").size(); ++i) c.tries[i] = j.at("tries")[i];
    c.battleSeconds = j.at("battleSeconds");
    for (const auto& name : j.at("armyBought"))
        if (auto t = ParseEnum<ArmyType>(name.get<std::string>())) c.armyBought[static_cast<size_t>(*t)] = true;
    for (const auto& b : j.at("battles")) c.battles.push_back(BattleFromJson(b));
    // CareerToJson leaves this key out when no trials were played, so it is looked up with find
    // and not with at.
    if (const auto t = j.find("heroTrials"); t != j.end()) {
        c.heroTrials = t->at("battles");
        for (size_t h = 0; h < 4; ++h) {
            const auto& wins = t->at(HeroName(static_cast<int>(h)));
            for (size_t i = 0; i < 5 && i < wins.size(); ++i) c.trialWins[h][i] = wins[i];
        }
    }
    return c;
}

void PrintCareersText(std::ostream& out, const CareerOptions& o, const std::vector<Career>& careers) {
    out << "careers: " << o.careers << ", policy " << PolicyName(o.policy) << ", hero "
        << (o.heroPolicy == HeroPolicy::Rotate ? std::string("rotating") : std::string(HeroName(o.hero)))
        << ", at most " << o.maxTries << " tries a stage\n";
    char line[320];
    for (const Career& c : careers) {
        std::snprintf(line, sizeof line, "career seed %llu (towards %s): %d stages in %zu battles, %.2f h%s\n",
                      static_cast<unsigned long long>(c.seed), HeroName(c.heroTarget), c.stagesCleared, c.battles.size(),
                      c.battleSeconds / 3600.0, c.gaveUp ? ", gave up" : "");
        out << line;
        for (const CareerBattle& b : c.battles) {
            std::string unlocked;
            // The first name brings the word " bought " and later ones a comma, as in " bought
            // Mira,Archer"; with nothing bought the string stays empty and the line ends after the
            // types.
            for (const std::string& u : b.unlocked) unlocked.append(unlocked.empty() ? " bought " : ",").append(u);
            std::snprintf(line, sizeof line,
                          "  stage %d try %-2d %-6s %-7s waves %d %6.1f s  gold +%d drop +%d pay (%s) +%d gifts -%d spent  "
                          "gems +%d -%d  hero %d (stats %d) army %d x%d types%s\n",
                          b.stage, b.attempt, HeroName(b.hero), b.stalled ? "stalled" : b.victory ? "victory" : "defeat",
                          b.wavesCleared, b.battleSeconds, b.goldDropped, b.goldPaid, ZoneName(b.payZone), b.goldGifts,
                          b.goldSpent, b.gemsEarned, b.gemsSpent, b.heroLevel, b.heroStatLevel, b.armyLevel, b.armyTypes,
                          unlocked.c_str());
            out << line;
        }
    }
    const CareerSummary s = SummarizeCareers(careers);
    out << "\nsummary: " << s.finished << " of " << s.careers << " careers cleared all five stages; stage 1 won at the first try in "
        << std::lround(s.firstTryStage1 * 100) << " %\n";
    // The hero columns are fixed text and must stand in index order, because HeroCells fills them
    // from hero 0 to 3.
    out << "| stage | tries median | tries 90th pct | most tries | Arthur | Mira | Eldara | Gareth |\n|---|---|---|---|---|---|---|---|\n";
    for (size_t i = 0; i < 5; ++i) {
        std::snprintf(line, sizeof line, "| %zu | %.0f | %.0f | %d |", i + 1, s.triesMedian[i], s.triesP90[i], s.triesMax[i]);
        out << line;
        out << HeroCells(s.heroBattles, s.heroWins, i) << "\n";
    }
    std::snprintf(line, sizeof line,
                  "play time of a finished career: median %.2f h (%.2f to %.2f), %.0f battles; gold earned %.0f spent %.0f, "
                  "gems earned %.0f spent %.0f (means)\n",
                  s.hoursMedian, s.hoursMin, s.hoursMax, s.battlesMedian, s.goldEarnedMean, s.goldSpentMean, s.gemsEarnedMean,
                  s.gemsSpentMean);
    out << line << "army types bought by the careers:";
    // Starts at type 2, where the JSON summary starts at 1.
    for (int t = 2; t <= 8; ++t)
        out << " " << EnumName(static_cast<ArmyType>(t)) << " " << s.armyBoughtBy[static_cast<size_t>(t)];
    out << "\n";
    if (!HasTrials(s)) return;
    out << "\nhero trials (every hero at the levels of the hero in use, with the career's army, at the try that won the stage):\n"
        << "| stage | Arthur | Mira | Eldara | Gareth | spread |\n|---|---|---|---|---|---|\n";
    for (size_t i = 0; i < 5; ++i) {
        out << "| " << i + 1 << " |";
        out << HeroCells(s.trialBattles, s.trialWins, i);
        // TrialSpread takes the stage counted from 1, while HeroCells takes the index from 0.
        std::snprintf(line, sizeof line, " %.0f |\n", TrialSpread(s, static_cast<int>(i) + 1));
        out << line;
    }
}

void PrintCareersJson(std::ostream& out, const CareerOptions& o, const std::vector<Career>& careers) {
    Json list = Json::array();
    for (const Career& c : careers) list.push_back(CareerToJson(c));
    out << Json{{"options", OptionsJson(o)}, {"careers", list}, {"summary", SummaryJson(SummarizeCareers(careers))}}.dump(2)
        << "\n";
}

}  // namespace sim
