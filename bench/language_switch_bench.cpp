// A language switch with the home screen open, as the settings popup's arrows make it:
// every text of the interface refilled, the font and the notices changed, the settings
// saved. Timed alone and together with the first frame drawn afterwards (540 x 960
// offscreen, software SDL renderer), which lays out and measures the new texts. The
// counters give the text caches after the army, knight and battle pages have been drawn
// in every language: the glyph textures (and their pixels), the texts laid out, the
// texts that follow the language.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/localization_ctr.h"
#include "engine/app_folder.h"
#include "engine/render/sdl_painter.h"
#include "support/home_screen.h"

namespace {

using namespace bench_support;

/// The home screen with the shipped text table, its settings saved in a folder of its own.
scene::MainUi BuildHomeWithTexts(const std::filesystem::path& dataDir) {
    engine::AppFolder::SetDataDir(dataDir);
    FreshGame();
    std::ifstream in(engine::AppFolder::AssetsDir() / LocalizationCtr::kTableFile, std::ios::binary);
    std::stringstream table;
    table << in.rdbuf();
    LocalizationCtr::LoadTable(table.str());
    engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
    scene::MainUi ui = scene::BuildMainUi([] {});
    UiCtr::Ini();
    StepFrames(30);
    return ui;
}

void CountCaches(benchmark::State& state, engine::Window& window) {
    engine::Painter& painter = window.painter();
    state.counters["texts laid out"] = static_cast<double>(painter.fitCacheSize());
    state.counters["texts following the language"] = static_cast<double>(LocalizationCtr::_listObText.size());
    if (auto* sdl = dynamic_cast<engine::SdlPainter*>(&painter)) {
        state.counters["glyphs"] = static_cast<double>(sdl->glyphs().glyphCount());
        state.counters["glyph KiB"] = static_cast<double>(sdl->glyphs().glyphPixels()) * 4.0 / 1024.0;
    }
}

void SwitchLoop(benchmark::State& state, bool drawAfter) {
    const auto dataDir = std::filesystem::temp_directory_path() / "wavehold-bench-languages";
    std::filesystem::create_directories(dataDir);
    auto window = OpenBenchWindow(state);
    if (!window) return;
    scene::MainUi ui = BuildHomeWithTexts(dataDir);
    const int languages = LocalizationCtr::numberOfLanguages;
    // Every page open in every language once: the caches hold what a player who looked
    // at every screen in every language leaves behind; then home, on the battle tab.
    for (int L = 0; L < languages; ++L) {
        LocalizationCtr::SetLanguage(L);
        for (TabType tab : {TabType::ArmyTab, TabType::KnightTab, TabType::BattleTab}) {
            UiCtr::TabManager().BtSetChangeTab(tab);
            StepFrames(30);
            DrawFrame(*window);
        }
    }
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % languages;
        LocalizationCtr::SetLanguage(next);
        if (drawAfter) DrawFrame(*window);
    }
    state.counters["languages"] = languages;
    CountCaches(state, *window);
    EndGame();
    engine::AppFolder::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void BM_LanguageSwitchOnHome(benchmark::State& state) { SwitchLoop(state, false); }
BENCHMARK(BM_LanguageSwitchOnHome)->Unit(benchmark::kMicrosecond);

void BM_LanguageSwitchAndFrameOnHome540x960(benchmark::State& state) { SwitchLoop(state, true); }
BENCHMARK(BM_LanguageSwitchAndFrameOnHome540x960)->Unit(benchmark::kMillisecond);

}  // namespace
