/*
 * Sends a piece to a target and checks its path and timing. SetLoad starts the sequence: the piece
 * appears, waits, flies while _isFly is true and is deactivated on arrival. With the scatter the
 * wait is fixed, but the duration varies. The tests step frames and read the component's own
 * timers, so the expected path follows whatever values the piece picked.
 */
#include "ui/feedback/ob_flys_ctr.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/game_world.h"

namespace {

class FlyPiece : public testing_support::GameWorld {};

TEST_F(FlyPiece, StraightUpFliesWithASidewaysBulgeOnly) {
    auto* target = engine::GameObject::Create("Counter");
    target->transform().SetPosition({0, 12, 0});
    auto* piece = engine::GameObject::Create("Piece");
    auto* fly = piece->AddComponent<obFlysCtr>();
    fly->SetLoad(1.0f, target, false, OrderLayerType::None);
    // Appear (0.3 s), wait 0.1-0.3 s: by 0.65 s the flight is under way.
    Seconds(0.65);
    // The longest appear and wait take 0.6 s together. Without this check a piece not yet flying
    // would skip the loop and leave widest at 0.
    ASSERT_TRUE(fly->_isFly);
    float widest = 0.0f;
    while (fly->_isFly) {
        // Position and elapsed time are read together before the frame advances, so both describe
        // the same moment.
        const engine::Vec3 p = piece->transform().position();
        const float t = fly->_elapsedTime / fly->_duration;
        // No vertical bulge: the height follows the straight line.
        EXPECT_NEAR(p.y, 12.0f * std::min(t, 1.0f), 1e-3f);
        widest = std::max(widest, std::fabs(p.x));
        Frames(1);
    }
    EXPECT_NEAR(widest, fly->_width, 0.05f);  // the full sideways bulge: 12 units apart
    EXPECT_FALSE(piece->activeSelf());
}

TEST_F(FlyPiece, WithTheScatterTheFlightStartsAtThreeTenthsOfASecond) {
    auto* target = engine::GameObject::Create("Counter");
    target->transform().SetPosition({5, 5, 0});
    auto* piece = engine::GameObject::Create("Piece");
    auto* fly = piece->AddComponent<obFlysCtr>();
    fly->SetLoad(1.0f, target, true, OrderLayerType::None);
    EXPECT_GE(fly->_duration, 0.2f);
    EXPECT_LE(fly->_duration, 0.8f);
    Seconds(0.25);
    EXPECT_FALSE(fly->_isFly);
    Seconds(0.1);
    EXPECT_TRUE(fly->_isFly);
    // Brings the total to 1.25 s. A start at 0.3 s plus the longest flight of 0.8 s ends by 1.1 s,
    // so the piece has landed whatever duration it got.
    Seconds(0.9);
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_NEAR(piece->transform().position().x, 5.0f, 0.3f);
}

}  // namespace
