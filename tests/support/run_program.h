#pragma once
// Runs one of the project's programs, built next to the running test program, and
// collects what it prints and its exit status.

#include <filesystem>
#include <string>

namespace testing_support {

struct ProgramRun {
    int status = -1;     ///< exit status, -1 when it did not exit normally
    std::string output;  ///< what it printed on the stream(s) kept
};

/// The path of `program` in the test program's folder.
std::filesystem::path ProgramPath(const std::string& program);

/// Runs `program` (a file name in the test program's folder) with `args`, which the shell
/// splits. `stderrToo` keeps its standard error in `output`; otherwise it is dropped.
ProgramRun RunProgram(const std::string& program, const std::string& args, bool stderrToo);

/// Runs a whole shell command line and collects what it prints on standard output.
ProgramRun RunCommand(const std::string& command);

}  // namespace testing_support
