/*
 * Runs the loading screen frame by frame and checks what it shows, when it polls its checks and
 * when it hands over to the game. The fixture sets the start hooks, builds the scene and then
 * records the percentage text after each frame, so the tests can compare whole sequences. Hooks
 * and checks are static members of LCtr and are set before the frames that use them. The remaining
 * tests cover the frame counter, the canvas scaling by screen ratio and the player id line.
 */
#include "core/l_ctr.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "scene/loading_scene.h"
#include "support/game_world.h"

using testing_support::GameWorld;

class LoadingPipelineTest : public GameWorld {
protected:
    LCtr* l = nullptr;
    std::vector<std::string> shown;  ///< every percentage text seen, one per frame
    int finishedFrame = -1;
    std::vector<std::string> finishOrder;

    void Build() {
        LCtr::onConsentStart = [this] { finishOrder.push_back("consent"); };
        // This hook reads l, which is assigned at the end of Build. That works because the hook
        // fires during later frames, not while the scene is being built.
        LCtr::onStartGame = [this] {
            finishOrder.push_back("start");
            finishedFrame = static_cast<int>(engine::Time::frameCount());
            EXPECT_FALSE(l->_box->activeSelf()) << "the loading screen is hidden first";
        };
        l = scene::BuildLoadingScene();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            shown.push_back(l->_txPercent->text);
        }
    }
};

TEST_F(LoadingPipelineTest, ChecksDoneAtTheirFirstPollFinishOnFrame36InOrder) {
    Build();
    Run(40);
    EXPECT_EQ(finishedFrame, 36);
    EXPECT_EQ(finishOrder, (std::vector<std::string>{"consent", "start"}));
    EXPECT_EQ(l->_ProcessCheck, LCtr::kFinished);
    EXPECT_EQ(l->_process, 100);
    EXPECT_EQ(l->_txDes->text, "Run game...") << "the finishing phase keeps the last description";
    auto* rt = l->_imgLoadValue->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, LCtr::_W);
    EXPECT_FLOAT_EQ(rt->sizeDelta.y, LCtr::_H);
}

TEST_F(LoadingPipelineTest, PercentagesShowOneToElevenThen99And100Only) {
    Build();
    Run(40);
    // A set drops repeats and order, so this checks which percentages appear, not for how long.
    std::set<std::string> seen(shown.begin(), shown.end());
    std::set<std::string> expected;
    for (int i = 1; i <= 11; ++i) expected.insert(std::to_string(i) + "%");
    expected.insert("99%");
    expected.insert("100%");
    EXPECT_EQ(seen, expected);
}

TEST_F(LoadingPipelineTest, AStepIsNeverPolledOnItsFirstFrameAndWaitsForItsCheck) {
    int polls = 0;
    bool done = false;
    LCtr::SetCheck(2, [&] {
        ++polls;
        return done;
    });
    Build();
    // Steps 0 and 1 take two frames each; step 2 shows on frame 5 and is polled from 6.
    Run(5);
    EXPECT_EQ(polls, 0);
    EXPECT_EQ(l->_txDes->text, "Loading local setting...");
    Run(100);
    // One poll a frame: frames 6 to 105 make exactly 100.
    EXPECT_EQ(polls, 100);
    EXPECT_EQ(l->_ProcessCheck, 2) << "a check that never reports done keeps the screen on its step";
    done = true;
    Run(1);
    EXPECT_EQ(l->_ProcessCheck, 3);
}

// FaceProcess(10) answers false ten times, then true while setting its counter back to 0. The next
// count therefore starts afresh, and FaceProcess(2) is false on its first call.
TEST_F(LoadingPipelineTest, FaceProcessCountsUpAndWraps) {
    Build();
    int calls = 0;
    while (!l->FaceProcess(10)) ++calls;
    EXPECT_EQ(calls, 10);  // true on the 11th call
    EXPECT_EQ(l->_n, 0);
    EXPECT_FALSE(l->FaceProcess(2));
}

// The factor depends on height divided by width: 1.78 and 1.88 give 1, while 2.22 gives 0.
TEST(LoadingScreenShape, MatchFactorByRatio) {
    struct Case { float w, h, cm; };
    for (Case c : {Case{1080, 2028, 1}, Case{1080, 2400, 0}, Case{1080, 1920, 1}, Case{720, 1280, 1}})
        EXPECT_EQ(LCtr::MatchFactorFor(c.w, c.h), c.cm) << c.w << "x" << c.h;
}

TEST_F(LoadingPipelineTest, StartAppliesTheMatchFactorToItsCanvases) {
    engine::Canvas::SetScreenSize({1080, 2400});
    Build();
    Run(1);
    EXPECT_EQ(LCtr::CM, 0.0f);
    EXPECT_EQ(l->canvases[0]->matchWidthOrHeight, 0.0f);
    // The screen size is static and outlives this test, so it is set to 1080x1920 again for those
    // that follow.
    engine::Canvas::SetScreenSize({1080, 1920});
}

TEST_F(LoadingPipelineTest, PlayerIdBeforeLoginIsEmpty) {
    Build();
    Run(1);
    LCtr::SetTxPlayerId();
    EXPECT_EQ(l->_txId->text, "ID: ");
    EXPECT_TRUE(l->_txId->gameObject().activeSelf());
    // The id is fetched when SetTxPlayerId runs, so it has to be called again after login for the
    // line to change.
    LCtr::playerIdSource = [] { return std::string("A1B2"); };
    LCtr::SetTxPlayerId();
    EXPECT_EQ(l->_txId->text, "ID: A1B2");
}
