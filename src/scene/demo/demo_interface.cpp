/*
 * Builds the demo's on-screen controls as a tree of game objects and feeds its event log. Small
 * helpers create an anchored box and put an image, a text or a button on it; BuildDemoInterface
 * stacks these into panels and hands back a struct of pointers to the parts that change at run
 * time. The struct owns nothing: the objects live in the scene. AddLogLine works on the log
 * content stored in that struct, so the interface has to be built first.
 */
#include "scene/demo/demo_interface.h"

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace scene::demo {
namespace {

using namespace engine;

constexpr Color kPanel = Color::FromRgb8(24, 28, 40, 225);
constexpr Color kPanelEdge = Color::FromRgb8(250, 200, 60);
constexpr Color kButton = Color::FromRgb8(60, 120, 200);
constexpr int kMaxLogLines = 40;

/// An element placed by one anchor point: `pos` is the pivot's offset from it.
RectTransform* Place(GameObject* o, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    // With both anchors on one point, sizeDelta is the full size of the element; on a stretched
    // element it is added to the parent's size, as AddLogLine does for its inset.
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// Anchor and pivot are fractions with {0, 0} at the lower left. The title box uses {0, 1} for both
// and pos {36, -14}, so its upper left corner lies 36 units right of and 14 below the bar's.
GameObject* Element(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    auto* o = GameObject::Create(name, parent);
    Place(o, anchor, pivot, pos, size);
    return o;
}

Image* AddImage(GameObject* o, Color c, const char* sprite = "") {
    auto* img = o->AddComponent<Image>();
    img->color = c;
    img->sprite = sprite;
    return img;
}

Text* AddText(GameObject* parent, const char* name, const std::string& text, int size, TextAlign align,
              Color color = Color::White()) {
    auto* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>()->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = color;
    // Touches pass through the letters to the graphic beneath; otherwise a label would cover its
    // own button.
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(GameObject* parent, const char* name, const std::string& label, Vec2 anchor, Vec2 pivot, Vec2 pos,
                   Vec2 size, Color colour) {
    auto* o = Element(name, parent, anchor, pivot, pos, size);
    auto* img = AddImage(o, colour, "ui/rounded");
    auto* edge = Element("Edge", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    AddImage(edge, Color::FromRgb8(255, 255, 255, 90), "ui/rounded_outline")->raycastTarget = false;
    auto* caption = AddText(o, "Label", label, 44, TextAlign::MiddleCenter);
    caption->bold = true;
    caption->upperCase = true;
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = img;
    b->normalColor = colour;
    // Pressed is 70% of the normal colour: kButton's 60, 120, 200 darkens to 42, 84, 140. Alpha is
    // set to 1 whatever the colour had.
    b->pressedColor = Color{colour.r * 0.7f, colour.g * 0.7f, colour.b * 0.7f, 1};
    return b;
}

void Pulse(Transform& t, bool grow) {
    // Each completed tween starts the opposite one, so the scale swings between 1 and 1.18 with a
    // full beat of 1.2 seconds. Realtime keeps the beat steady in slow motion. The callback holds
    // a reference to the transform, which must outlive the pulse.
    Tween::Scale(t, grow ? 1.18f : 1.0f, 0.6f).SetEase(Ease::InOutSine).SetRealtime().OnComplete([&t, grow] {
        Pulse(t, !grow);
    });
}

}  // namespace

DemoInterface BuildDemoInterface() {
    DemoInterface ui;
    auto* root = GameObject::Create("Interface");
    root->AddComponent<Canvas>()->sortingOrder = 10;

    // Top bar: title, status line, coins.
    auto* top = Element("TopBar", root, {0.5f, 1}, {0.5f, 1}, {0, -16}, {1040, 200});
    AddImage(top, kPanel, "ui/rounded");
    AddImage(Element("Edge", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1040, 200}), kPanelEdge, "ui/rounded_outline");
    auto* titleBox = Element("Title", top, {0, 1}, {0, 1}, {36, -14}, {800, 80});
    auto* title = AddText(titleBox, "Text", "Wavehold engine demo", 46, TextAlign::MiddleLeft, kPanelEdge);
    title->bold = true;
    title->upperCase = true;
    auto* statusBox = Element("Status", top, {0, 0}, {0, 0}, {36, 14}, {980, 96});
    ui.status = AddText(statusBox, "Text", "", 32, TextAlign::UpperLeft, Color::FromRgb8(220, 225, 235));
    // The centre pivot makes the coin swell about its middle. At scale 1.18 its half width grows
    // from 38 to about 45, so its right edge reaches -145 and stays clear of the count, which
    // starts at -140.
    auto* coin = Element("Coin", top, {1, 1}, {0.5f, 0.5f}, {-190, -54}, {76, 76});
    AddImage(coin, Color::White(), "demo/coin");
    Pulse(coin->transform(), true);
    auto* coinText = Element("Count", top, {1, 1}, {0, 0.5f}, {-140, -54}, {130, 80});
    ui.coinCount = AddText(coinText, "Text", "0", 50, TextAlign::MiddleLeft, kPanelEdge);
    ui.coinCount->bold = true;
    // The title bar drops in at the start.
    auto* topRt = top->GetComponent<RectTransform>();
    // The pivot is on the top edge and the bar is 200 high, so y = 230 keeps its lower edge 30
    // units above the canvas until the delayed tween starts.
    topRt->anchoredPosition = {0, 230};
    Tween::MoveAnchored(*topRt, {0, -16}, 0.8f).SetEase(Ease::OutBack).SetDelay(0.2f);

    // Clip bar under the top bar: the showcase figure's progress through its clip.
    auto* clipPanel = Element("ClipPanel", root, {0, 1}, {0, 1}, {20, -232}, {600, 104});
    AddImage(clipPanel, kPanel, "ui/rounded");
    auto* clipLabelBox = Element("Label", clipPanel, {0, 1}, {0, 1}, {24, -8}, {560, 50});
    ui.clipLabel = AddText(clipLabelBox, "Text", "", 34, TextAlign::MiddleLeft);
    auto* track = Element("Track", clipPanel, {0, 0}, {0, 0}, {24, 16}, {552, 30});
    AddImage(track, Color::FromRgb8(10, 12, 20), "ui/rounded");
    ui.clipBar = AddImage(Element("Fill", track, {0, 0}, {0, 0}, {0, 0}, {552, 30}), Color::FromRgb8(90, 220, 120),
                          "ui/rounded");
    ui.clipBar->type = ImageType::Filled;
    ui.clipBar->fillMethod = FillMethod::Horizontal;

    // Event log: a scroll view whose rows are clipped by its viewport.
    auto* logPanel = Element("Log", root, {1, 1}, {1, 1}, {-20, -232}, {400, 470});
    AddImage(logPanel, kPanel, "ui/rounded");
    auto* logTitleBox = Element("Title", logPanel, {0.5f, 1}, {0.5f, 1}, {0, -6}, {380, 60});
    AddText(logTitleBox, "Text", "Event log", 38, TextAlign::MiddleCenter, kPanelEdge)->bold = true;
    auto* viewport = Element("Viewport", logPanel, {0.5f, 0}, {0.5f, 0}, {0, 16}, {370, 380});
    AddImage(viewport, Color::FromRgb8(0, 0, 0, 90));
    viewport->AddComponent<RectMask>();
    auto* content = Element("Content", viewport, {0, 1}, {0, 1}, {0, 0}, {370, 0});
    // The content starts with no height; the layout stacks the rows and the fitter sets the height
    // they need. With its pivot on the top edge it grows downwards. Eight rows take 8 + 8 * 44 + 7
    // * 6 + 8 = 410 units, more than the viewport's 380, so the log scrolls from then on.
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->padding = {10, 10, 8, 8};
    layout->spacing = 6;
    layout->childForceExpandWidth = true;
    layout->childControlHeight = true;
    content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    ui.logContent = content->GetComponent<RectTransform>();
    ui.log = logPanel->AddComponent<ScrollRect>();
    ui.log->content = ui.logContent;
    ui.log->viewport = viewport->GetComponent<RectTransform>();
    ui.log->horizontal = false;

    // Controls help, wrapped to its box.
    auto* help = Element("Help", root, {0.5f, 0}, {0.5f, 0}, {0, 390}, {660, 130});
    AddImage(help, Color::FromRgb8(24, 28, 40, 170), "ui/rounded");
    AddText(Element("Text", help, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 120}), "Text",
            "Steer the knight with the joystick, WASD or the arrow keys. F11: fullscreen, F12: screenshot.", 28,
            TextAlign::MiddleCenter);

    // Buttons on the right, the skill button with its cooldown over it.
    ui.nextClip = MakeButton(root, "NextClip", "Next clip", {1, 0}, {1, 0}, {-30, 220}, {320, 120}, kButton);
    ui.slowMotion = MakeButton(root, "SlowMotion", "Slow motion", {1, 0}, {1, 0}, {-30, 70}, {320, 120},
                               Color::FromRgb8(150, 80, 190));
    auto* skillObject = Element("Skill", root, {1, 0}, {0.5f, 0.5f}, {-520, 170}, {200, 200});
    auto* skillImage = AddImage(skillObject, Color::FromRgb8(200, 70, 60), "ui/circle");
    AddImage(Element("Icon", skillObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {110, 110}), Color::White(), "ui/star")
        ->raycastTarget = false;
    // Created after the icon so that it is drawn over it. The director sets fillAmount to the
    // share of the cooldown left, and raycasting is off so that presses still reach the button
    // below.
    ui.cooldown = AddImage(Element("Cooldown", skillObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}),
                           Color{0, 0, 0, 0.6f}, "ui/circle");
    ui.cooldown->type = ImageType::Filled;
    ui.cooldown->fillMethod = FillMethod::Radial360;
    ui.cooldown->raycastTarget = false;
    AddImage(Element("Ring", skillObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {214, 214}), kPanelEdge, "ui/ring")
        ->raycastTarget = false;
    ui.skill = skillObject->AddComponent<Button>();
    ui.skill->targetGraphic = skillImage;
    ui.skill->normalColor = skillImage->color;

    // Joystick: a touch area over the lower left, the base ring and its knob.
    auto* area = Element("JoystickArea", root, {0, 0}, {0, 0}, {0, 0}, {540, 600});
    // Invisible, but still a raycast target: it lets a touch anywhere in the 540 by 600 area reach
    // the joystick, while the ring and knob drawn over it ignore touches.
    AddImage(area, Color::Clear());
    auto* base = Element("Base", area, {0, 0}, {0.5f, 0.5f}, {200, 200}, {300, 300});
    AddImage(base, Color::FromRgb8(255, 255, 255, 70), "ui/circle")->raycastTarget = false;
    AddImage(Element("Ring", base, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}), Color::FromRgb8(255, 255, 255, 150),
             "ui/ring")
        ->raycastTarget = false;
    auto* knob = Element("Handle", base, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 130});
    AddImage(knob, Color::FromRgb8(250, 250, 255, 230), "ui/circle")->raycastTarget = false;
    ui.joystick = area->AddComponent<Joystick>();
    ui.joystick->base = base->GetComponent<RectTransform>();
    ui.joystick->handle = knob->GetComponent<RectTransform>();
    return ui;
}

void AddLogLine(DemoInterface& ui, const std::string& line) {
    // Rows run from newest to oldest, so the loop removes from the end until 39 are left and the
    // new one makes at most 40. It needs Destroy to lower childCount at once, or it would not end.
    GameObject& content = ui.logContent->gameObject();
    while (content.childCount() >= kMaxLogLines) GameObject::Destroy(content.GetChild(content.childCount() - 1));
    auto* row = GameObject::Create("Row", &content);
    auto* rt = row->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = {350, 44};
    row->AddComponent<LayoutElement>()->preferredSize = {350, 44};
    row->AddComponent<Image>()->color = Color::FromRgb8(255, 255, 255, 18);
    // AddText stretches its text over the parent, so the margin needs a box of its own between row
    // and text.
    auto* inset = GameObject::Create("Inset", row);
    auto* insetRt = inset->AddComponent<RectTransform>();
    insetRt->Stretch();
    insetRt->sizeDelta = {-20, 0};  // 10 units of margin on each side
    AddText(inset, "Text", line, 28, TextAlign::MiddleLeft, Color::FromRgb8(210, 215, 230));
    // Without this the newest row would be last, and the loop above would remove it first.
    row->SetAsFirstSibling();  // newest on top
}

}  // namespace scene::demo
