// Test entry point: quiet logging, no display or audio device needed.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::InitLogging(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
