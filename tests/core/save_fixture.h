#pragma once
// A game world whose app data folder is a fresh temporary folder, removed afterwards,
// with helpers to look at the files and the log.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app_folder.h"
#include "engine/log.h"
#include "support/game_world.h"
#include "support/temp_folder.h"

class SaveFolderTest : public testing_support::GameWorld {
protected:
    testing_support::TempFolder folder{"wavehold-saves"};
    const std::filesystem::path& dir = folder.path();

    void SetUp() override {
        GameWorld::SetUp();
        ASSERT_FALSE(dir.empty());
        engine::AppFolder::SetDataDir(dir);
        engine::Log().info("{}", kMarker);
    }
    void TearDown() override {
        engine::AppFolder::Reset();
        GameWorld::TearDown();
    }

    static std::string ReadBytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    /// Names in the folder that start with `prefix`, sorted.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            std::string n = e.path().filename().string();
            if (n.rfind(prefix, 0) == 0) names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    /// Whether a log line since the test began holds `fragment`.
    static bool Logged(const std::string& fragment) {
        const std::vector<std::string> lines = engine::RecentLogLines();
        auto it = lines.end();
        while (it != lines.begin() && (it - 1)->find(kMarker) == std::string::npos) --it;
        return std::any_of(it, lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    }
    static constexpr const char* kMarker = "---- save test begins ----";
};
