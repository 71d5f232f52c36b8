/*
 * Builds the loading screen in code and links its parts to the LCtr it returns. The controller is
 * created first, then the canvas with the box that holds the title, bar and texts, and last the
 * log panel. While building, the function stores the objects and texts in the controller's fields,
 * which is how the controller reaches them later. Element and AddText cover the repeated pattern
 * of a fixed-size rectangle with a text on it.
 */
#include "scene/loading_scene.h"

#include "core/l_ctr.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/log_viewer.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace scene {
namespace {

using engine::GameObject;
using engine::Vec2;

// Both anchors are set to the same point, so the element keeps the given size at any screen size
// and pos is an offset from that point of the parent.
GameObject* Element(const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

// Returns the text component so that callers can store it in the controller or set further
// properties, as the title does with bold.
engine::Text* AddText(GameObject* o, const char* text, int size, engine::Color color) {
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    return t;
}

}  // namespace

LCtr* BuildLoadingScene() {
    // The controller comes first so that it starts before its driver ticks it.
    GameObject* root = GameObject::Create("LoadingController");
    LCtr* l = root->AddComponent<LCtr>();

    GameObject* canvasObj = GameObject::Create("CanvasLoading");
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10000;  // above every page and popup
    l->canvases.push_back(canvas);

    GameObject* box = GameObject::Create("BoxLoad", canvasObj);
    box->AddComponent<engine::RectTransform>()->Stretch();
    box->AddComponent<engine::Image>()->color = engine::Color::FromRgb8(24, 30, 52);
    box->AddComponent<BoxLoadCtr>();
    l->_box = box;

    GameObject* title = Element("Title", box, {0.5f, 0.62f}, {0, 0}, {1040, 200});  // one line at every size
    AddText(title, "WAVEHOLD", 136, engine::Color::FromRgb8(244, 204, 96))->bold = true;

    // 16 units larger than the full bar in both directions, which leaves a rim of 8 around the
    // fill.
    GameObject* barBack = Element("BarBack", box, {0.5f, 0.25f}, {0, 0}, {LCtr::_W + 16, LCtr::_H + 16});
    auto* backImg = barBack->AddComponent<engine::Image>();
    backImg->sprite = "ui/rounded";
    backImg->color = engine::Color::FromRgb8(10, 12, 22);

    GameObject* fill = GameObject::Create("ImgLoadValue", barBack);
    auto* fillRt = fill->AddComponent<engine::RectTransform>();
    // Anchor and pivot both sit at the middle of the left edge, so a growing width extends the
    // fill to the right only. The offset of 8 is the left rim.
    fillRt->SetAnchors({0, 0.5f}, {0, 0.5f});
    fillRt->pivot = {0, 0.5f};
    fillRt->anchoredPosition = {8, 0};
    // Starts empty; the full width that fits the back is LCtr::_W.
    fillRt->sizeDelta = {0, LCtr::_H};
    auto* fillImg = fill->AddComponent<engine::Image>();
    fillImg->sprite = "ui/rounded";
    fillImg->color = engine::Color::FromRgb8(92, 196, 112);
    l->_imgLoadValue = fill;

    // Shares the bar's anchor and sits 90 units above it, so the two stay together on every screen
    // shape.
    l->_txDes = AddText(Element("TxDes", box, {0.5f, 0.25f}, {0, 90}, {1000, 70}), "", 42, engine::Color::White());
    l->_txPercent = AddText(Element("TxPercent", barBack, {0.5f, 0.5f}, {0, 0}, {300, 60}), "0%", 40,
                            engine::Color::White());
    GameObject* idObj = Element("TxId", box, {0.0f, 0.0f}, {200, 60}, {360, 50});
    l->_txId = AddText(idObj, "", 30, engine::Color::FromRgb8(200, 200, 210));
    idObj->SetActive(false);  // until the backend login succeeds
    // Anchored to the right edge, hence the negative x offset to bring it inside.
    l->_txVer = AddText(Element("TxVer", box, {1.0f, 0.0f}, {-160, 60}, {300, 50}), "", 30,
                        engine::Color::FromRgb8(200, 200, 210));

    // The log viewer: a dim panel over the upper screen with the latest log lines. It
    // lets the pointer through, so the game stays playable under it.
    GameObject* reposter = GameObject::Create("Reposter", canvasObj);
    auto* panelRt = reposter->AddComponent<engine::RectTransform>();
    panelRt->SetAnchors({0.0f, 0.3f}, {1.0f, 0.85f});
    // With stretched anchors sizeDelta is relative: the panel is 40 units narrower than the parent
    // and exactly as tall as the anchors span.
    panelRt->sizeDelta = {-40, 0};
    auto* panel = reposter->AddComponent<engine::Image>();
    panel->sprite = "ui/rounded";
    panel->color = engine::Color{0.02f, 0.03f, 0.06f, 0.78f};
    panel->raycastTarget = false;
    // Clips log lines that would run beyond the panel.
    reposter->AddComponent<engine::RectMask>();
    GameObject* lines = GameObject::Create("Lines", reposter);
    auto* linesRt = lines->AddComponent<engine::RectTransform>();
    linesRt->Stretch();
    linesRt->sizeDelta = {-30, -30};
    engine::Text* linesText = AddText(lines, "", 22, engine::Color::FromRgb8(210, 230, 210));
    // Text is aligned to the bottom, so surplus lines spill over the top edge and are cut there.
    linesText->alignment = engine::TextAlign::LowerLeft;
    linesText->raycastTarget = false;
    reposter->AddComponent<engine::LogViewer>()->text = linesText;
    // Starts hidden; the controller gets the object so that it can be switched on.
    reposter->SetActive(false);
    l->_reposter = reposter;
    return l;
}

}  // namespace scene
