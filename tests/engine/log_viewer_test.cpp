// The in-game log viewer: the newest lines of the log, refreshed while it is shown.

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/log_viewer.h"
#include "support/engine/test_world.h"

namespace {

class LogViewerTest : public testing_support::TestWorld {};

// The viewer is set up while its object is inactive, so it is first shown with its text target and
// two-line limit already in place.
TEST_F(LogViewerTest, ShowsTheNewestLinesNewestLastAndFollowsTheLogWhileShown) {
    engine::GameObject* viewer = engine::GameObject::Create("Viewer");
    viewer->SetActive(false);
    auto* text = viewer->AddComponent<engine::Text>();
    auto* log = viewer->AddComponent<engine::LogViewer>();
    log->text = text;
    log->maxLines = 2;
    engine::Log().info("viewer line one");
    engine::Log().info("viewer line two");
    engine::Log().info("viewer line three");
    viewer->SetActive(true);
    // Three lines were logged against a limit of two, so the first drops out; comparing the find
    // positions then checks that older text stands above newer.
    EXPECT_EQ(text->text.find("one"), std::string::npos) << "only the newest two";
    ASSERT_NE(text->text.find("two"), std::string::npos);
    EXPECT_LT(text->text.find("two"), text->text.find("three"));

    engine::Log().warn("viewer line four");
    // Twenty frames leave room for a refresh that need not come on the very next frame.
    Frames(20);
    EXPECT_NE(text->text.find("four"), std::string::npos);
    viewer->SetActive(false);
    // Logged after the viewer was hidden, so the text must still be what the last refresh left.
    engine::Log().info("viewer line five");
    Frames(20);
    EXPECT_EQ(text->text.find("five"), std::string::npos) << "a hidden viewer reads nothing";
}

}  // namespace
