/*
 * Copies a play script line by line, pointing the files it writes into the caller's folder and
 * leaving the other lines as they are.
 */
#include "support/shipped_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace testing_support {

std::string ShippedScript(const std::string& name, const std::filesystem::path& into) {
    std::ifstream in("scripts/play/" + name);
    EXPECT_TRUE(in) << "scripts/play/" << name << ": run the tests from the source folder";
    std::ostringstream script;
    for (std::string line; std::getline(in, line);) {
        for (const std::string verb : {"screenshot ", "dump "}) {
            if (line.rfind(verb, 0) != 0) continue;
            // The name ends at the next space. Without one, find gives npos, and the huge count
            // makes substr take the rest of the line.
            const std::filesystem::path file = into / line.substr(verb.size(), line.find(' ', verb.size()) - verb.size());
            line = verb;
            line.append("\"").append(file.string()).append("\"");
        }
        script << line << "\n";
    }
    return script.str();
}

}  // namespace testing_support
