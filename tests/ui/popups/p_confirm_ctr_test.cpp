// The confirmation dialog: question 0 with "yes" on the left, the answer read after it
// has closed, and a dismissal that is not an answer.

#include "ui/popups/p_confirm_ctr.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "core/dt_ctr.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "scene/scene_file.h"
#include "support/game_world.h"
#include "support/ui_pointer.h"
#include "ui/battle/audio_ctr.h"

namespace {

using engine::GameObject;

// Opens the confirmation dialog from its own scene file, taps its buttons and reads the static
// answer fields once it has gone. OpenFully and CloseFully wrap the waits: an answer is valid only
// when _isChoice is set, and _yesOrNo then says which one it was. Game time stands still
// throughout, so the dialog has to open and close on real time. The layout in _typeUiBtn decides
// which side means yes, and it is static, so a value set by one question is still there for the
// next.
class ConfirmDialog : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::EventSystem::Install();
        DTCtr::BindRoots();
        GameObject::Create("Audio")->AddComponent<AudioCtr>();
        root = scene::LoadSceneFile("popup_confirm.json");
        dialog = &AttachPConfirm(*root);
        engine::Time::SetTimeScale(0.0f);
    }
    void TearDown() override {
        // The time scale is global, so it is put back for the tests that follow.
        engine::Time::SetTimeScale(1.0f);
        GameWorld::TearDown();
    }
    GameObject& Element(const char* path) { return scene::Require(*root, path); }
    static std::string Shown(GameObject& o) { return o.GetComponent<engine::Text>()->text; }
    /// What an element showing text id `id` shows (the id itself until the texts are in).
    std::string ShownFor(const char* id) {
        // The probe gets its text by the same route as the dialog, so the comparison holds
        // whatever the text table contains.
        GameObject* probe = scene::BuildSceneTree(nlohmann::json::parse(R"({"name": "Probe", "text": {}})"), "probe.json");
        scene::SetTextId(*probe, id);
        return Shown(*probe);
    }
    void OpenFully(int sw) {
        PConfirmCtr::Show(true, sw);
        Seconds(0.5);
        ASSERT_TRUE(dialog->IsFullyOpen());
    }
    void CloseFully() {
        // A little longer than the half second the opening takes, so that the box is gone and
        // act() is false.
        Seconds(0.6);
        ASSERT_FALSE(dialog->act());
    }

    GameObject* root = nullptr;
    PConfirmCtr* dialog = nullptr;
};

TEST_F(ConfirmDialog, QuestionZeroAsksWithYesOnTheLeft) {
    OpenFully(0);
    EXPECT_EQ(Shown(Element("Box/TxContent")), ShownFor("tx81"));
    EXPECT_EQ(Shown(Element("Box/BtLeft/Label")), ShownFor("tx12"));
    EXPECT_EQ(Shown(Element("Box/BtRight/Label")), ShownFor("tx11"));
    EXPECT_EQ(PConfirmCtr::_typeUiBtn, 1);
}

TEST_F(ConfirmDialog, TheAnswerIsReadAfterTheDialogClosed) {
    struct Case {
        const char* button;
        int layout;  // -1: the one question 0 sets
        bool yes;
    };
    // In the first two rows question 0 sets layout 1, where left is yes. In the last two, layout 0
    // swaps the sides, so left is no and right is yes.
    for (const Case& c : {Case{"Box/BtLeft", -1, true}, Case{"Box/BtRight", -1, false},
                          Case{"Box/BtLeft", 0, false}, Case{"Box/BtRight", 0, true}}) {
        SCOPED_TRACE(std::string(c.button) + " with layout " + std::to_string(c.layout));
        int sw = 0;
        if (c.layout >= 0) {
            // Another question keeps the layout it finds.
            PConfirmCtr::_typeUiBtn = c.layout;
            // Question 0 would overwrite the layout just set, so a different number is needed
            // here.
            sw = 7;
        }
        OpenFully(sw);
        if (c.layout == 0) {
            EXPECT_EQ(Shown(Element("Box/BtLeft/Label")), ShownFor("tx11"));
            EXPECT_EQ(Shown(Element("Box/BtRight/Label")), ShownFor("tx12"));
        }
        testing_support::Tap(Element(c.button));
        // The tap starts the closing but the dialog is still up. Callers are meant to read the
        // answer after it has closed, as is done below.
        EXPECT_TRUE(dialog->act()) << "closing";
        CloseFully();
        EXPECT_TRUE(PConfirmCtr::_isChoice);
        EXPECT_EQ(PConfirmCtr::_yesOrNo, c.yes);
    }
}

TEST_F(ConfirmDialog, DismissingIsNoChoiceAndAnAnswerDuringTheOpeningCountsForNothing) {
    PConfirmCtr::Show(true, 0);
    Seconds(0.3);
    // At 0.3 s of the 0.5 s opening the tap is dropped. The dialog then finishes opening at 0.3 +
    // 0.2 s as if nothing had happened.
    testing_support::Tap(Element("Box/BtLeft"));
    EXPECT_FALSE(PConfirmCtr::_isChoice);
    Seconds(0.2);
    ASSERT_TRUE(dialog->IsFullyOpen());

    testing_support::Tap(Element("Box/BtClose"));
    CloseFully();
    EXPECT_FALSE(PConfirmCtr::_isChoice);

    // An answer, then a new opening dismissed through the background: no choice again.
    OpenFully(0);
    testing_support::Tap(Element("Box/BtLeft"));
    CloseFully();
    // The flag must really be set here, or the last check would pass without showing that a new
    // opening clears the old answer.
    ASSERT_TRUE(PConfirmCtr::_isChoice);
    OpenFully(0);
    testing_support::TapAt({60.0f, 60.0f});
    CloseFully();
    EXPECT_FALSE(PConfirmCtr::_isChoice);
}

TEST_F(ConfirmDialog, ShowWithoutTheDialogInTheSceneIsALogLine) {
    GameObject::Destroy(root);
    Frames(1);
    // Show is static and can be called with no dialog around. It has to return quietly and leave
    // exactly one log line.
    PConfirmCtr::Show(true, 0);
    EXPECT_EQ(testing_support::CountLogLines("the confirmation dialog is not in the scene"), 1);
}

}  // namespace
