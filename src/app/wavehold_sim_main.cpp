// wavehold-sim: headless battles from the command line, for balance work.

#include <CLI/CLI.hpp>
#include <sys/resource.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli_checks.h"
#include "app/cli_help.h"
#include "sim/battle_sim.h"
#include "sim/sim_options.h"
#include "sim/sim_report.h"
#include "sim/career.h"
#include "sim/career_plot.h"
#include "sim/career_report.h"
#include "sim/career_runner.h"
#include "battle/stage_profile.h"
#include "data/config_check.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/log.h"
#include "engine/tween/tween.h"
#include "ui/battle/audio_ctr.h"

namespace {

double PeakMemoryMiB() {
    // RUSAGE_SELF covers this process and its threads, not its children. A ru_maxrss of 51200
    // comes out as 50.0 MiB.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

/// The configuration the runs play with, checked first: one the game could not run on
/// would only give battles that mean nothing.
bool LoadCheckedConfig(const sim::SimOptions& o, std::string& configText) {
    std::string error;
    if (!sim::LoadConfigText(o, configText, error)) {
        std::cerr << "wavehold-sim: " << error << "\n";
        return false;
    }
    try {
        // The parsed document serves the check alone and is then dropped. The runs get the
        // original text in configText, which is why the caller passes the string on.
        const auto problems = datajson::CheckGameConfigs(datajson::Json::parse(configText));
        if (!problems.empty()) {
            std::cerr << "wavehold-sim: the configuration cannot be played:\n" << datajson::FormatProblems(problems);
            return false;
        }
    } catch (const std::exception& e) {
        std::cerr << "wavehold-sim: the configuration is not JSON: " << e.what() << "\n";
        return false;
    }
    return true;
}

void InstallHeadless() {
    // Both modes call this before the configuration is read and the first battle is built. The
    // results on stdout can thus be piped as JSON without log lines among them.
    engine::InitLogging(true);  // the game's warnings go to stderr; stdout holds the results
    AudioCtr::silentByDesign = true;  // battles without sound, by design
    engine::Tween::Install();
    engine::AnimationModule::Install();
}

int RunCareerMode(const sim::CareerOptions& co, bool json, const std::string& plot) {
    InstallHeadless();
    // Only the path is filled in, because LoadCheckedConfig takes the options of a single battle.
    // The careers themselves run on co.
    sim::SimOptions o;
    o.configPath = co.configPath;
    std::string configText, error;
    if (!LoadCheckedConfig(o, configText)) return 1;
    // Started after the configuration check, so the time reported covers the careers, the printing
    // and the plot, but not the loading.
    const auto wallStart = std::chrono::steady_clock::now();
    std::vector<sim::Career> careers;
    if (!sim::RunCareers(co, configText, isatty(STDERR_FILENO) != 0, careers, error)) {
        std::cerr << "wavehold-sim: " << error << "\n";
        return 1;
    }
    // Looked through before anything is printed, so an unusable configuration leaves stdout empty.
    // Only careers marked with configError stop the program here.
    for (const sim::Career& c : careers)
        if (c.configError) {
            std::cerr << "wavehold-sim: " << c.error << "\n";
            return 1;
        }
    // Printed before the plot is tried. If drawing fails, the exit code is 1 but the results are
    // already out.
    if (json) sim::PrintCareersJson(std::cout, co, careers);
    else sim::PrintCareersText(std::cout, co, careers);
    if (!plot.empty() && !sim::PlotCareers(careers, plot, error)) {
        std::cerr << "wavehold-sim: " << error << "\n";
        return 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    double battleSeconds = 0.0;
    for (const sim::Career& c : careers) battleSeconds += c.battleSeconds;
    // There cannot be more processes at work than careers: 8 jobs for 3 careers count as 3. The
    // rate below divides by this number.
    const int jobs = std::max(1, std::min(co.jobs, co.careers));
    // Goes to stderr to keep stdout for the results. As an example of the rate, 120 careers in 60
    // wall seconds on 4 processes are 4 core-minutes, so 30 careers per core-minute. A wall time
    // of zero gives 0 instead of a division by zero.
    std::fprintf(stderr,
                 "wavehold-sim: %d careers (%.1f battle hours) in %.1f wall seconds on %d processes: %.2f careers per "
                 "core-minute, peak memory %.1f MiB\n",
                 co.careers, battleSeconds / 3600.0, wall, jobs, wall > 0 ? co.careers / (wall * jobs / 60.0) : 0.0,
                 PeakMemoryMiB());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"wavehold-sim: play Wavehold battles headless and report how they went, for balance work.\n"
                 "Each run builds the battle afresh and plays it with the game's own rules; run i uses seed + i."};
    app_help::Use(app);
    app.set_version_flag("--version", std::string("wavehold-sim ") + WAVEHOLD_VERSION);
    sim::SimOptions o;
    // Names and lists are taken as plain text and turned into values after parsing, so that a
    // wrong one gets a message naming the valid choices.
    std::string hero = "Arthur", unlocks, recruit, behaviour = "fight";
    bool json = false, noSkill = false;
    app.add_option("--stage", o.stage, "Stage, 1 to 5")->option_text("N")->check(app_checks::WholeNumber("a stage", 1, 5));
    app.add_option("--hero", hero, "Hero: Arthur, Mira, Eldara or Gareth; with --career the hero worked towards, or rotate (career i towards hero i mod 4)")->option_text("NAME");
    app.add_option("--hero-level", o.heroLevel, "The hero's level")->option_text("N")->check(app_checks::WholeNumber("a level", 0, 1000));
    app.add_option("--hero-upgrades", o.heroUpgrades,
                   "Level of the hero's attack, health, defence and skill (default: the hero's level)")
        ->option_text("N")
        ->check(app_checks::WholeNumber("a level", 0, 1000));
    app.add_option("--army-level", o.armyLevel, "Attack and health level of every army type")
        ->option_text("N")
        ->check(app_checks::WholeNumber("a level", 0, 1000));
    // The option is kept to ask later whether it was given at all, since an empty list and a
    // missing option leave the same empty string.
    auto* unlockOption = app.add_option(
        "--unlock", unlocks,
        "Army types unlocked besides the free ones, comma-separated (e.g. Archer,Ballista); "
        "default: what a player of the stage has unlocked")->option_text("LIST");
    auto* recruitOption = app.add_option(
        "--recruit", recruit,
        "Army types bought in turn whenever the coins allow, comma-separated; empty buys nothing; "
        "default: the stage's usual order, front line first")->option_text("LIST");
    app.add_option("--max-units", o.maxUnits, "Stop buying while this many army units live (0: no limit)")
        ->option_text("N")
        ->check(app_checks::WholeNumber("a number of units", 0, 100000));
    app.add_option("--hero-behaviour", behaviour,
                   "army: stay with the army; fight: walk to the nearest enemy (default fight)")
        ->option_text("B");
    app.add_flag("--no-skill", noSkill, "Never press the skill button (default: whenever it is ready)");
    // The default in the help text is read from the options struct, so the two cannot drift apart.
    app.add_option("--seed", o.seed, "Seed of the first run (default " + std::to_string(o.seed) + ")")
        ->option_text("N")
        ->check(app_checks::WholeNumber("a seed", 0, INT64_MAX));
    app.add_option("--runs", o.runs, "Number of battles (default " + std::to_string(o.runs) + ")")
        ->option_text("N")
        ->check(app_checks::WholeNumber("a number of battles", 1, 100000));
    // The cast prints the default as a whole number; to_string on a floating-point value would add
    // six decimals.
    app.add_option("--max-seconds", o.maxSeconds,
                   "Battle seconds after which a run is given up as stalled (default " +
                       std::to_string(static_cast<long long>(o.maxSeconds)) + ")")
        ->option_text("S")
        ->check(CLI::PositiveNumber);
    app.add_option("--config", o.configPath, "Configuration file (JSON); default: the game's own")->option_text("FILE");
    app.add_flag("--json", json, "Print JSON instead of text");
    sim::CareerOptions co;
    bool career = false;
    std::string policy = "cheapest", plot;
    app.add_flag("--career", career,
                 "Play new players' careers through all five stages (each stage until won), spending gold and gems "
                 "between the battles by --policy");
    app.add_option("--careers", co.careers, "Number of careers (default 1); career i uses seed + i")
        ->option_text("N")
        ->check(app_checks::WholeNumber("a number of careers", 1, 100000));
    app.add_option("--policy", policy,
                   "How a career spends its gold: cheapest (the cheapest upgrade first) or balanced (the hero in "
                   "use and the army kept even in the gold their levels cost, the cheapest upgrade first on each side, "
                   "saving up for it; gems go to the hero first)")
        ->option_text("P");
    app.add_option("--max-tries", co.maxTries, "Tries of one stage before a career gives up (default " +
                                                   std::to_string(co.maxTries) + ")")
        ->option_text("N")
        ->check(app_checks::WholeNumber("a number of tries", 1, 1000));
    app.add_option("--jobs", co.jobs, "Careers played at once, one process each (default 1)")
        ->option_text("N")
        ->check(app_checks::WholeNumber("a number of jobs", 1, 256));
    app.add_option("--hero-trials", co.heroTrials,
                   "With --career: for each stage won, N battles with each of the four heroes from the progress it was "
                   "won with (the levels of the hero in use, the career's army), reported apart (default 0)")
        ->option_text("N")
        ->check(app_checks::WholeNumber("a number of trial battles", 0, 100));
    app.add_option("--plot", plot, "Draw the careers' curves into this PNG (needs gnuplot)")->option_text("FILE.png");
    if (const auto status = app_checks::Parse(app, argc, argv)) return *status;

    // Career mode ends inside this block. Of the single-battle options it takes over only the
    // hero, the seed, the configuration file and the time limit; --stage, --runs and the army
    // options have no effect on it.
    if (career) {
        if (!sim::ParsePolicy(policy, co.policy)) {
            std::cerr << "wavehold-sim: --policy is cheapest or balanced, not '" << policy << "'\n";
            return 2;
        }
        // "rotate" is known only here, so it is tested before the name is looked up. Otherwise the
        // condition itself stores the hero's number, and a negative one means an unknown name.
        if (hero == "rotate" || hero == "Rotate") co.heroPolicy = sim::HeroPolicy::Rotate;
        else if ((co.hero = sim::ParseHero(hero)) < 0) {
            std::cerr << "wavehold-sim: unknown hero '" << hero << "' (Arthur, Mira, Eldara, Gareth, or rotate)\n";
            return 2;
        }
        co.seed = o.seed;
        co.configPath = o.configPath;
        // Copied only when the user gave it, because a career has a time limit of its own that the
        // single-battle default must not replace.
        if (app.count("--max-seconds") > 0) co.maxSeconds = o.maxSeconds;
        return RunCareerMode(co, json, plot);
    }

    o.hero = sim::ParseHero(hero);
    if (o.hero < 0) {
        std::cerr << "wavehold-sim: unknown hero '" << hero << "' (Arthur, Mira, Eldara, Gareth)\n";
        return 2;
    }
    std::string error;
    // The usual lists of the stage are filled in first, and an option that was given then replaces
    // its list. Testing the count and not the text lets --recruit "" mean buying nothing, while
    // leaving the option out keeps the stage's usual order.
    const StageProfile usual = StageProfiles::Typical(o.stage);
    o.unlocks = usual.unlocks;
    o.recruit = usual.recruit;
    if ((unlockOption->count() > 0 && !sim::ParseArmyList(unlocks, o.unlocks, error)) ||
        (recruitOption->count() > 0 && !sim::ParseArmyList(recruit, o.recruit, error))) {
        std::cerr << "wavehold-sim: " << error << "\n";
        return 2;
    }
    if (!sim::ParseBehaviour(behaviour, o.behaviour)) {
        std::cerr << "wavehold-sim: --hero-behaviour is army or fight, not '" << behaviour << "'\n";
        return 2;
    }
    o.useSkill = !noSkill;

    InstallHeadless();
    std::string configText;
    if (!LoadCheckedConfig(o, configText)) return 1;

    std::vector<sim::SimRun> runs;
    double battleSeconds = 0.0, wallSeconds = 0.0;
    // Seeds count up from the first: --seed 100 --runs 3 uses 100, 101 and 102. To look at the
    // last of these battles alone, --seed 102 --runs 1 gives it the same seed.
    for (int i = 0; i < o.runs; ++i) {
        std::string warning;
        runs.push_back(sim::RunBattle(o, configText, o.seed + static_cast<uint64_t>(i), &warning));
        // The warning is shown for the first run only, so that a thousand runs do not repeat it a
        // thousand times. A run that fails on the configuration still shows its own.
        if (!warning.empty() && (i == 0 || runs.back().configError)) std::cerr << "wavehold-sim: " << warning << "\n";
        // Leaves before the report, so a failed series prints no partial results on stdout.
        if (runs.back().configError) return 1;
        battleSeconds += runs.back().battleSeconds;
        wallSeconds += runs.back().wallSeconds;
    }
    if (json) sim::PrintJson(std::cout, o, runs);
    else sim::PrintText(std::cout, o, runs);
    // The wall time is the sum of what the runs measured themselves, without loading and printing.
    // For example, 3000 battle seconds in 2 wall seconds read as 1500 per wall second, and a zero
    // sum is shown as 0.
    std::fprintf(stderr, "wavehold-sim: %.0f battle seconds in %.2f wall seconds (%.0f per wall second), peak memory %.1f MiB\n",
                 battleSeconds, wallSeconds, wallSeconds > 0.0 ? battleSeconds / wallSeconds : 0.0, PeakMemoryMiB());
    return 0;
}
