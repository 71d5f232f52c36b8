/*
 * Builds a hidden banner and shows it when a battle ends, then waits for the player to go on. The
 * builder creates the canvas, panel and texts, hands them to the BattleEndBanner and sets the
 * battle's end hook to call Show. Update then watches for input and runs the stored callback.
 * Whether the box is active is the one record of the banner being shown.
 */
#include "scene/battle_end_banner.h"

#include <SDL.h>

#include "battle/battle_hooks.h"
#include "core/dt_ctr.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Anchored to the parent's centre at both ends, so `pos` is an offset from that centre and `size`
// is the full size, whatever the parent measures.
GameObject* Element(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

engine::Text* AddText(GameObject* o, int size, Color color, bool bold) {
    auto* t = o->AddComponent<engine::Text>();
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    t->raycastTarget = false;
    return t;
}

}  // namespace

// Reads the counters as they stand, so it must run before anything moves the stage or wave on.
// Both count from 0: a loss with stage 2 and wave 4 reads "Stage 3 lost on wave 5 of 9". The nine
// is written into the text, not read from the stage's tables.
void BattleEndBanner::Show(bool victory) {
    const auto& stages = DTCtr::GD.BattlePage.Stages;
    const int stage = stages.StageCurrent + 1;
    const int wave = stages.GetWaveCurrent() + 1;
    titleText->text = victory ? "Victory!" : "Defeat";
    titleText->color = victory ? Color::FromRgb8(244, 204, 96) : Color::FromRgb8(236, 104, 92);
    detailText->text = victory ? "Stage " + std::to_string(stage) + " held: all nine waves"
                               : "Stage " + std::to_string(stage) + " lost on wave " + std::to_string(wave) + " of 9";
    engine::Log().info("battle over: {}", detailText->text);
    box->SetActive(true);
    shownAt_ = engine::Time::realtimeSinceStartup();
}

bool BattleEndBanner::shown() const { return box && box->activeSelf(); }
// The texts are set by the builder; this and detail() follow the pointers without a test, unlike
// shown().
const std::string& BattleEndBanner::title() const { return titleText->text; }
const std::string& BattleEndBanner::detail() const { return detailText->text; }

void BattleEndBanner::Update() {
    using engine::Input;
    // The delay keeps a tap made in the heat of the fight from dismissing the banner before it is
    // read.
    if (!shown() || engine::Time::realtimeSinceStartup() - shownAt_ < kInputDelay) return;
    const bool go = Input::GetKeyDown(SDL_SCANCODE_RETURN) || Input::GetKeyDown(SDL_SCANCODE_KP_ENTER) ||
                    Input::PointerDown() || Input::GamepadButtonDown(SDL_CONTROLLER_BUTTON_A);
    if (!go) return;
    // Hidden before the callback, so a banner shown again from within the callback would not be
    // closed by this line.
    box->SetActive(false);
    if (again) again();
}

BattleEndBanner* BuildBattleEndBanner(std::function<void()> again, const std::string& hint) {
    GameObject* canvasObj = GameObject::Create("CanvasBattleEnd");
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 9000;  // over the battle, under the loading screen
    // The component sits on the canvas object rather than on the box, so hiding the box does not
    // deactivate the object that carries Update.
    auto* banner = canvasObj->AddComponent<BattleEndBanner>();
    banner->again = std::move(again);

    GameObject* box = GameObject::Create("Box", canvasObj);
    box->AddComponent<engine::RectTransform>()->Stretch();
    auto* shade = box->AddComponent<engine::Image>();
    shade->color = Color{0.05f, 0.06f, 0.1f, 0.45f};
    GameObject* panel = Element("Panel", box, {0, 60}, {860, 420});
    auto* panelImg = panel->AddComponent<engine::Image>();
    panelImg->sprite = "ui/rounded";
    panelImg->color = Color::FromRgb8(24, 30, 52);
    banner->titleText = AddText(Element("Title", panel, {0, 100}, {800, 150}), 120, Color::White(), true);
    banner->detailText = AddText(Element("Detail", panel, {0, -20}, {800, 70}), 46, Color::White(), false);
    AddText(Element("Again", panel, {0, -130}, {800, 60}), 36, Color::FromRgb8(200, 200, 210), false)->text = hint;
    banner->box = box;
    box->SetActive(false);

    // The hook holds a plain pointer and replaces the one set before, so the banner built last
    // gets the call.
    BattleHooks::showEndBattle = [banner](bool victory) { banner->Show(victory); };
    return banner;
}

}  // namespace scene
