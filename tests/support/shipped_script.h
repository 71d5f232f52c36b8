#pragma once
// A play script shipped in scripts/play/, read from the source folder (where the tests
// run), with the pictures and dumps it takes written into a folder of the test's.

#include <filesystem>
#include <string>

namespace testing_support {

/// The text of scripts/play/`name`, each `screenshot FILE` and `dump FILE` pointed into
/// `into` (a comment after the file name is dropped). A script that cannot be read is a
/// test failure and gives "".
std::string ShippedScript(const std::string& name, const std::filesystem::path& into);

}  // namespace testing_support
