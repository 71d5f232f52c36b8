#pragma once
// The career mode's output: every battle of every career (text lines or JSON) and a
// summary for the designer: tries per stage (median and 90th percentile), the win rate
// of each hero on each stage, play time, gold and gems over the career, and which army
// types the players bought. Only what the careers decided goes in, never wall time, so
// the same options print the same bytes twice.

#include <array>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/career.h"

namespace sim {

struct CareerSummary {
    int careers = 0;
    int finished = 0;                    ///< careers that cleared all five stages
    std::array<double, 5> triesMedian{};  ///< per stage, over the careers that played it
    std::array<double, 5> triesP90{};
    std::array<int, 5> triesMax{};
    double firstTryStage1 = 0.0;          ///< share of careers that won stage 1 at the first try
    std::array<std::array<int, 5>, 4> heroBattles{};  ///< battles by hero and stage
    std::array<std::array<int, 5>, 4> heroWins{};
    /// The hero trials (all heroes at the levels of the hero in use, from the progress that
    /// won each stage): battles and wins by hero and stage; none when no career played any.
    std::array<std::array<int, 5>, 4> trialBattles{};
    std::array<std::array<int, 5>, 4> trialWins{};
    double hoursMedian = 0.0, hoursMin = 0.0, hoursMax = 0.0;  ///< battle time of the finished careers
    double battlesMedian = 0.0;
    std::array<int, 10> armyBoughtBy{};   ///< careers that bought each type, by ArmyType value
    double goldEarnedMean = 0.0, goldSpentMean = 0.0, gemsEarnedMean = 0.0, gemsSpentMean = 0.0;
};

/// The value at fraction `q` (0.5 median, 0.9 the 90th percentile) of `values`, by the
/// nearest rank.
double Percentile(std::vector<double> values, double q);

CareerSummary SummarizeCareers(const std::vector<Career>& careers);

/// Whether any career played hero trials.
bool HasTrials(const CareerSummary& s);

/// The gap between the best and the worst hero's trial win rate on stage `stage` (1 to 5),
/// in percentage points; 0 when no trials were played there.
double TrialSpread(const CareerSummary& s, int stage);

nlohmann::ordered_json CareerToJson(const Career& c);
Career CareerFromJson(const nlohmann::ordered_json& j);

void PrintCareersText(std::ostream& out, const CareerOptions& o, const std::vector<Career>& careers);
void PrintCareersJson(std::ostream& out, const CareerOptions& o, const std::vector<Career>& careers);

}  // namespace sim
