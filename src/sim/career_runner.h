#pragma once
// Plays many careers, several at once: the battle world is one per process, so each of
// `jobs` worker processes plays every jobs-th career and hands its careers back as JSON;
// the results are put in career order, so the output does not depend on `jobs`. A
// progress line on the terminal counts the careers done while long runs work.

#include <string>
#include <vector>

#include "sim/career.h"

namespace sim {

/// Careers 0 to options.careers - 1, in order. `progress`: a line on stderr that counts
/// them. False with `error` set when a worker failed.
bool RunCareers(const CareerOptions& options, const std::string& configText, bool progress, std::vector<Career>& out,
                std::string& error);

}  // namespace sim
