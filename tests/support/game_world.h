#pragma once
// The headless game world: a TestWorld that also resets every game controller's
// static state before and after each test.

#include "support/engine/test_world.h"

namespace testing_support {

/// Resets the static state of every game controller (add each controller's reset here).
void ResetGame();

/// The configuration shipped with the game in the configuration root, and a new
/// player's data linked to it.
void LoadShippedConfig();

/// The text table shipped with the game, loaded into the localization controller.
void LoadShippedTexts();

class GameWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ResetGame();
    }
    void TearDown() override {
        ResetGame();
        TestWorld::TearDown();
    }
};

}  // namespace testing_support
