#pragma once
// The picture of a run of careers a designer looks at: tries per stage (median and 90th
// percentile), each hero's win rate on each stage, and every career's gold earned and
// spent battle by battle. Drawn by gnuplot (the Debian package gnuplot-nox) into a PNG.

#include <string>
#include <vector>

#include "sim/career.h"

namespace sim {

/// Writes the plot of `careers` to `pngPath`. False with `error` set when gnuplot is
/// missing or fails.
bool PlotCareers(const std::vector<Career>& careers, const std::string& pngPath, std::string& error);

}  // namespace sim
