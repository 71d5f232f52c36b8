/*
 * Puts the engine's shared state back to a known start, then runs the reset steps that other code
 * has registered, in the order they were added.
 */
#include "support/engine/test_world.h"

#include <algorithm>

#include "engine/app_folder.h"
#include "engine/log.h"
#include "engine/random.h"

namespace testing_support {
namespace {
// A function-local static, built at first use, so a reset can be registered even while other
// static objects are still being initialised.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

int CountLogLines(const std::string& needle) {
    auto lines = engine::RecentLogLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
}

void AddStaticReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetAll() {
    engine::World::Reset();
    engine::FrameLoop::Reset();
    engine::RandomSource::SetRunSeed(1234);
    engine::ResetDefaultRandom();
    engine::ResetLogOnce();
    for (auto& r : Resets()) r();
}

}  // namespace testing_support
