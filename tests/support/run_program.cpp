/*
 * Builds a shell command for a program in the test's own folder, runs it through a pipe, gathers
 * the output until end of file and then reads the exit status.
 */
#include "support/run_program.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

namespace testing_support {

std::filesystem::path ProgramPath(const std::string& program) {
    // Resolved from the running executable's own link, so the current directory does not matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
}

ProgramRun RunProgram(const std::string& program, const std::string& args, bool stderrToo) {
    const std::filesystem::path path = ProgramPath(program);
    // Appended piece by piece: GCC 12 warns wrongly about "'" + string at -O3.
    std::string command = "'";
    command += path.string();
    command += "' ";
    command += args;
    command += stderrToo ? " 2>&1" : " 2>/dev/null";
    return RunCommand(command);
}

ProgramRun RunCommand(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) run.output += buf.data();
    const int raw = pclose(pipe);
    // pclose gives a wait status and not an exit code: exit 3 arrives as 768 on Linux and is
    // unpacked to 3.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace testing_support
