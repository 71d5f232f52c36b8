/*
 * Reduces the careers to per-stage figures, writes them as plain-text tables into a temporary
 * directory named after the process id, then writes a gnuplot script that draws three panels from
 * those tables. The script runs as a child process, and its exit status alone decides success. The
 * tables and the script must be closed before the child starts, and the directory is removed only
 * after it has ended.
 */
#include "sim/career_plot.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "sim/career_report.h"
#include "sim/sim_options.h"

// The child gets this process's environment unchanged.
extern char** environ;

namespace sim {
namespace {

namespace fs = std::filesystem;

/// A gnuplot string in single quotes, where a quote is written twice.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        // Inside single quotes gnuplot reads '' as one quote, so it's becomes 'it''s'.
        if (c == '\'') q += '\'';
        q += c;
    }
    return q + "'";
}

/// Each hero's win rate on each stage, a line a stage ("NaN" where he played none).
void WriteRates(const fs::path& file, const std::array<std::array<int, 5>, 4>& battles,
                const std::array<std::array<int, 5>, 4>& wins) {
    std::ofstream out(file);
    for (size_t i = 0; i < 5; ++i) {
        out << i + 1;
        for (size_t h = 0; h < 4; ++h) {
            const int n = battles[h][i];
            // A hero without battles has no rate; gnuplot leaves NaN points out, and the division
            // by zero is avoided. With 3 wins in 4 battles the other branch writes 75.
            if (n == 0) out << " NaN";
            else out << ' ' << 100.0 * wins[h][i] / n;
        }
        out << '\n';
    }
}

}  // namespace

bool PlotCareers(const std::vector<Career>& careers, const std::string& pngPath, std::string& error) {
    const CareerSummary s = SummarizeCareers(careers);
    const bool trials = HasTrials(s);
    const fs::path dir = fs::temp_directory_path() / ("wavehold-plot-" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        // The block closes every table at its end, so the buffered rows are on disk before gnuplot
        // reads them.
        std::ofstream tries(dir / "tries.dat");
        for (size_t i = 0; i < 5; ++i) tries << i + 1 << ' ' << s.triesMedian[i] << ' ' << s.triesP90[i] << '\n';
        WriteRates(dir / "heroes.dat", s.heroBattles, s.heroWins);
        if (trials) WriteRates(dir / "trials.dat", s.trialBattles, s.trialWins);
        std::ofstream gold(dir / "gold.dat");
        for (const Career& c : careers) {
            double earned = 0.0, spent = 0.0;
            int n = 0;
            // Each career's curve starts at the origin, so even one without battles has a row.
            gold << "0 0 0\n";
            for (const CareerBattle& b : c.battles) {
                earned += b.goldDropped + b.goldPaid + b.goldGifts;
                spent += b.goldSpent;
                gold << ++n << ' ' << earned << ' ' << spent << '\n';
            }
            // Blank lines break the line in gnuplot; without them the end of one career would be
            // joined to the start of the next.
            gold << "\n\n";
        }
    }
    const fs::path script = dir / "careers.gp";
    {
        std::ofstream gp(script);
        // The bars of a stage stand side by side: for stage 1 they centre on 0.82 and 1.18, and a
        // width of 0.35 keeps them from touching. Column h of the rate tables belongs to hero h-2,
        // hence word h-1 of the names.
        gp << "set terminal pngcairo size 1500,500 font 'DejaVu Sans,10'\n"
           << "set output " << Quoted(pngPath) << "\n"
           << "set multiplot layout 1,3 title " << Quoted(std::to_string(careers.size()) + " careers") << "\n"
           << "set grid\nset xtics 1\nset xrange [0.5:5.5]\nset xlabel 'stage'\n"
           << "set title 'tries per stage'\nset ylabel 'tries'\nset yrange [0:*]\nset key top left opaque\nset style fill solid 0.6\nset boxwidth 0.35\n"
           << "plot " << Quoted((dir / "tries.dat").string()) << " using ($1-0.18):2 with boxes title 'median', '' using ($1+0.18):3 with boxes title '90th percentile'\n"
           << "set title " << Quoted(trials ? "win rate of each hero (dashed: the hero trials)" : "win rate of each hero")
           << "\nset ylabel '%'\nset yrange [0:100]\nset key bottom left opaque\n"
           << "names = '" << HeroName(0) << ' ' << HeroName(1) << ' ' << HeroName(2) << ' ' << HeroName(3) << "'\n"
           << "plot for [h=2:5] " << Quoted((dir / "heroes.dat").string())
           << " using 1:h with linespoints lw 2 lc h-1 title word(names, h-1)";
        // Continues the same plot command, so the newline that ends it comes only afterwards.
        // Sharing lc h-1 gives a hero's trials his own colour.
        if (trials)
            gp << ", for [h=2:5] " << Quoted((dir / "trials.dat").string())
               << " using 1:h with linespoints lw 2 dt 2 lc h-1 pt h-1 notitle";
        gp << "\n"
           << "set title 'gold over the career'\nset xlabel 'battle'\nset ylabel 'gold'\nset xrange [0:*]\nset yrange [0:*]\nset key top left opaque\nunset xtics\nset xtics\n"
           << "plot " << Quoted((dir / "gold.dat").string()) << " using 1:2 with lines lc rgb '#3070c0' title 'earned', '' using 1:3 with lines lc rgb '#c05030' title 'spent'\n"
           << "unset multiplot\n";
    }
    const std::string scriptPath = script.string();
    char* argv[] = {const_cast<char*>("gnuplot"), const_cast<char*>(scriptPath.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number, not -1, so only 0 means started.
    bool ok = posix_spawnp(&pid, "gnuplot", nullptr, nullptr, argv, environ) == 0;
    int status = 0;
    // A child ended by a signal counts as a failure too.
    if (ok) ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::error_code ec;
    // With the error code given, a failed clean-up neither throws nor changes the result.
    fs::remove_all(dir, ec);
    if (!ok) error = "gnuplot could not draw " + pngPath + " (is gnuplot installed? apt-get install gnuplot-nox)";
    return ok;
}

}  // namespace sim
