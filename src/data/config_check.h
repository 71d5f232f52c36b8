#pragma once
// The configuration check: everything in a configuration that would break the game,
// each problem with the JSON path where it sits. The program's --check-config and the
// backend sync (before it accepts a downloaded configuration) both use it.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "data/json_io.h"

namespace datajson {

struct ConfigProblem {
    std::string path;     ///< "BattlePage.StageManager.TotalStage.Stage2.TotalWaves[4].TotalEnemys"
    std::string message;  ///< what is wrong, for a person
};

/// The problems of a parsed configuration; empty when the game can run on it.
std::vector<ConfigProblem> CheckGameConfigs(const Json& config);
/// What in a configuration the game runs with but a designer should know: a timed hero
/// skill (Mira's, Gareth's) with no buff duration, which ends as soon as it is fired, and
/// a boss in a wave with other enemies, which a strong army may never see (a wave is
/// cleared when every enemy that came out has fallen, whatever the doors still hold).
std::vector<ConfigProblem> ConfigWarnings(const Json& config);
/// "path: message", one problem per line.
std::string FormatProblems(const std::vector<ConfigProblem>& problems);
/// Reads and checks a configuration file, writing the verdict or the problems, then any
/// warnings, to `out`: 0 when the game can run on it (warnings or not), 1 otherwise (also
/// for a missing file or bad JSON).
int CheckConfigFile(const std::filesystem::path& file, std::ostream& out);

}  // namespace datajson
