// The two rings of floating numbers: looks, signs and draw bands, the reuse of the
// oldest number, and the FxTextCtr animation on game time.

#include <gtest/gtest.h>

#include <string>

#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "util/f_script.h"
#include "scene/floating_numbers_scene.h"
#include "support/game_world.h"
#include "ui/feedback/fx_text_ctr.h"
#include "ui/feedback/ob_fx_text_ctr.h"
#include "ui/feedback/text_fx.h"

namespace {

using engine::Color;

// The tolerance of 0.001 a channel absorbs float rounding yet is finer than one step of an 8-bit
// colour (1/255, about 0.004), so two neighbouring hex colours still count as different.
bool Same(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

// Builds both rings afresh for each test. The tests reach the number just shown through the static
// _textTemp and _obTemp, which the next Show replaces, so a box needed later has to be kept in a
// local.
class FloatingNumbers : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        rings_ = scene::BuildFloatingNumbers();
        Frames(1);  // the TextFX ring fills when the scene starts
    }
    // The time scale outlives the scene, so the pause set by the bounce test is undone here even
    // if that test stops halfway.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        GameWorld::TearDown();
    }
    // Relies on the label being the first child of its box; another child placed before it would
    // make this return null or the wrong text.
    static engine::Text* TextOf(engine::GameObject* box) { return box->GetChild(0)->GetComponent<engine::Text>(); }

    scene::FloatingNumbers rings_;
};

TEST_F(FloatingNumbers, TextFxShowsEachTypeInItsColourWithItsSignAndBand) {
    // The sign is chosen by the type and the number's own sign is dropped: Gold with -5 reads
    // "+5", Normal1 with 4 reads "-4", and QuesPoint with -3 reads a bare "3".
    struct Case {
        int64_t number;
        TEXT_TYPE type;
        OrderLayerType band;
        std::string text;
        const char* colour;
        int order;
    } cases[] = {
        {-1250, TEXT_TYPE::CritDmg, OrderLayerType::CreateFromChar, "-" + FScript::FormatNumber(1250, 3), "#FF1400", 680},
        {35, TEXT_TYPE::TangMau, OrderLayerType::CreateFromPopup, "+35", "#93FF00", 2000},
        {-35, TEXT_TYPE::GiamMau, OrderLayerType::CreateFromChar, "-35", "#FFFFFF", 680},
        {12, TEXT_TYPE::Gem, OrderLayerType::CreateFromPopup, "+12", "#00FDFF", 2000},
        {-5, TEXT_TYPE::Gold, OrderLayerType::CreateFromPopup, "+5", "#FFAE00", 2000},
        {9, TEXT_TYPE::Skill, OrderLayerType::CreateFromChar, "+9", "#C31D83", 680},
        {-3, TEXT_TYPE::QuesPoint, OrderLayerType::None, "3", "#93FF00", 0},  // the template's order
        {4, TEXT_TYPE::Normal1, OrderLayerType::CreateFromChar, "-4", "#FFFFFF", 680},
    };
    for (const Case& c : cases) {
        TextFX::Show({1.5f, -2.0f}, c.number, c.type, 44, c.band);
        const TextFX::TEXT_INFO* info = TextFX::_textTemp;
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->_txContent, nullptr);
        EXPECT_EQ(info->_txContent->text, c.text) << c.text;
        EXPECT_TRUE(Same(info->_txContent->color, FScript::GetHexColor(c.colour))) << c.text;
        EXPECT_EQ(info->_txContent->fontSize, 44) << c.text;
        // In this ring the character band draws at 680 and the popup band at 2000, while None
        // leaves the canvas at 0. The FxTextCtr ring gives the same two bands other orders, 4000
        // and 5500, so the values cannot be shared between the tests.
        EXPECT_EQ(info->_canvas->sortingOrder, c.order) << c.text;
        EXPECT_TRUE(info->_canvas->overInterface) << c.text;
        EXPECT_EQ(info->_canvas->renderMode, engine::CanvasRenderMode::WorldSpace) << c.text;
        EXPECT_TRUE(info->_box->activeSelf()) << c.text;
        EXPECT_FLOAT_EQ(info->_box->transform().position().x, 1.5f) << c.text;
        EXPECT_FLOAT_EQ(info->_box->transform().position().y, -2.0f) << c.text;
    }
    // Guards the expected text of the first case: it is built as "-" plus the formatted amount,
    // which holds only if formatting a positive number adds no minus of its own.
    EXPECT_EQ(FScript::FormatNumber(1250, 3).find('-'), std::string::npos) << "the sign is the type's alone";
}

TEST_F(FloatingNumbers, TextFxReusesTheOldestOfItsTenAndAnUnknownTypeKeepsTheLook) {
    std::vector<engine::GameObject*> boxes;
    // No frame runs between these calls, so all ten numbers are still on show when the eleventh is
    // asked for. It has to take over a live one, not a finished one.
    for (int i = 0; i < 10; ++i) {
        TextFX::Show({0, 0}, 100 + i, TEXT_TYPE::Gold, 40, OrderLayerType::CreateFromPopup);
        boxes.push_back(TextFX::_textTemp->_box);
    }
    EXPECT_EQ(rings_.textFx->gameObject().childCount(), 10);
    // The eleventh takes the first again, restarting it where it is shown now.
    TextFX::Show({3, 4}, 7, static_cast<TEXT_TYPE>(42), 40, OrderLayerType::CreateFromChar);
    EXPECT_EQ(TextFX::_textTemp->_box, boxes[0]);
    EXPECT_EQ(rings_.textFx->gameObject().childCount(), 10);
    // The first box was filled with 100 as Gold, so "+100" and its colour survive the unknown type
    // 42. Position and draw band do not depend on the type and are still applied, as the checks
    // below show.
    EXPECT_EQ(TextOf(boxes[0])->text, "+100") << "a type outside the table keeps the text";
    EXPECT_TRUE(Same(TextOf(boxes[0])->color, FScript::GetHexColor("#FFAE00")));
    EXPECT_EQ(TextFX::_textTemp->_canvas->sortingOrder, 680);
    EXPECT_FLOAT_EQ(boxes[0]->transform().position().x, 3.0f);

    // Each plays its own animation and hides at its end.
    Seconds(1.5);
    for (engine::GameObject* box : boxes) EXPECT_FALSE(box->activeSelf());
}

TEST_F(FloatingNumbers, AnFxTextNumberBouncesOntoItsPointThenShrinksFadesAndHides) {
    FxTextCtr::Show({2, 3}, 1250, FxTextType::Normal, OrderLayerType::CreateFromPopup, 56);
    engine::GameObject* box = FxTextCtr::_obTemp;
    ASSERT_NE(box, nullptr);
    auto* number = box->GetComponent<ObFxTextCtr>();
    EXPECT_TRUE(box->activeSelf());
    // Unlike the signed types of TextFX, a Normal number here is the formatted amount alone.
    EXPECT_EQ(number->_txContent->text, FScript::FormatNumber(1250, 3));
    EXPECT_EQ(number->_txContent->fontSize, 56);
    EXPECT_TRUE(Same(number->_txContent->color, Color::White()));
    EXPECT_EQ(number->_cv->sortingOrder, 5500);
    EXPECT_TRUE(number->_cv->overInterface);
    // It starts within a unit of its point, three times its size.
    EXPECT_LE(std::abs(number->_pos.x - 2.0f), 1.0f);
    // The start is scattered around the point, so the test can bound the offset on each axis but
    // not name an exact place.
    EXPECT_LE(std::abs(number->_pos.y - 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 3.0f);

    // On game time: paused, it stands still.
    engine::Time::SetTimeScale(0.0f);
    // One second is more than twice the whole animation (0.2 s in, 0.05 s pause, 0.2 s out), so a
    // number that ignored the time scale would be hidden by now.
    Seconds(1.0);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 3.0f);
    engine::Time::SetTimeScale(1.0f);

    // Landed on its point at its size after 0.2 s; still there during the short pause.
    Frames(13);
    // Thirteen frames are about 0.217 s: after the landing at 0.2 s and before the exit starts at
    // 0.25 s. A frame count much larger or smaller would miss this window.
    EXPECT_NEAR(box->transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(box->transform().position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(box->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(number->_txContent->color.a, 1.0f, 1e-4f);
    // Gone 0.05 + 0.2 s later: shrunk to nothing at its exit, faded out, inactive.
    Seconds(0.3);
    // About 0.517 s of game time has now passed, beyond the 0.45 s the animation needs. The paused
    // second does not count.
    EXPECT_FALSE(box->activeSelf());
    EXPECT_NEAR(box->transform().position().x, number->_posMove.x, 1e-4f);
    EXPECT_NEAR(box->transform().position().y, number->_posMove.y, 1e-4f);
    EXPECT_LE(std::abs(number->_posMove.x - number->_pos.x), 2.0f);
    EXPECT_NEAR(box->transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(number->_txContent->color.a, 0.0f, 1e-4f);

    // Shown again it comes back whole.
    FxTextCtr::Show({0, 0}, 3, FxTextType::Normal, OrderLayerType::CreateFromChar, 40);
    // The first box is already hidden and free, yet the next one is handed out: the ring goes
    // round in order and does not look for an idle number.
    EXPECT_NE(FxTextCtr::_obTemp, box) << "the next slot of the ring";
    EXPECT_EQ(FxTextCtr::_obTemp->GetComponent<ObFxTextCtr>()->_cv->sortingOrder, 4000);
}

TEST_F(FloatingNumbers, FxTextCtrMakesTenNumbersAndThenReusesTheOldest) {
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < 11; ++i) {
        FxTextCtr::Show({0, 0}, i, FxTextType::Normal, OrderLayerType::CreateFromChar, 40);
        made.push_back(FxTextCtr::_obTemp);
    }
    EXPECT_EQ(rings_.fxText->gameObject().childCount(), 10);
    // Shows 0 to 9 fill the ten slots and show 10 wraps to slot 0, which then reads "10". That
    // made[9] differs from made[0] proves the wrap did not come early.
    EXPECT_EQ(made[10], made[0]);
    EXPECT_EQ(made[0]->GetComponent<ObFxTextCtr>()->_txContent->text, "10");
    EXPECT_NE(made[9], made[0]);
}

}  // namespace
