#pragma once
// The headless test world: every test that touches the scene derives its fixture
// from TestWorld, which starts from an empty world and fresh static state, and steps
// frames of exactly 1/60 s.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/world.h"

namespace testing_support {

/// How many of the recent log lines contain `needle`.
int CountLogLines(const std::string& needle);

/// Resets the engine and every registered static state.
void ResetAll();
/// Adds a reset step run by ResetAll (controllers register their static resets here).
void AddStaticReset(std::function<void()> reset);

class TestWorld : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    /// Steps `n` frames of 1/60 s of real time.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, true);
    }
    /// Steps frames until `seconds` of real time passed.
    static void Seconds(double seconds) {
        Frames(static_cast<int>(seconds * engine::Time::kTargetFrameRate + 0.5));
    }
};

}  // namespace testing_support
