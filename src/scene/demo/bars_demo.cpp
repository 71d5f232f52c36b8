/*
 * Builds a small meadow with four knights, their health bars and a purse of three counters, then
 * plays a scripted fight on them. BuildBarsDemo sets up the game controller and the number
 * effects, lays out the interface, points the global text hooks at the counter labels and hands
 * the fighters to a BarsDirector. From then on the director drives everything: each frame it
 * compares the clock with a four-second timeline and sends hits, heals, deaths and rewards to
 * fighters by their index in its list. A fighter's health is a fraction kept in the Fighter
 * record, and each change is passed on to its bar.
 */
#include "scene/demo/bars_demo.h"

#include <optional>
#include <string>
#include <vector>

#include "data/client_datas.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"
#include "battle/pools/pool_managers_ctr.h"
#include "util/f_script.h"
#include "game/g_ctr.h"
#include "scene/demo/demo_art.h"
#include "scene/floating_numbers_scene.h"
#include "scene/game_controller_scene.h"
#include "ui/battle/bar_value_ctr.h"
#include "ui/battle/scenery.h"
#include "ui/feedback/fx_text_ctr.h"
#include "ui/feedback/text_fx.h"

namespace scene::demo {
namespace {

using namespace engine;

constexpr float kCameraSize = 5.0f;
// PaintKnight draws the plume up to 1.55 above the feet, and the bar's pivot is on its lower edge,
// so the bar begins where the plume ends.
constexpr float kBarAboveFeet = 1.55f;  ///< world units from a knight's feet to its bar
constexpr float kMaxHealth = 2400.0f;   ///< the health a full bar stands for, for the numbers

/// Keeps an interface element over a world object (a bar over a knight's head).
class FollowWorld : public Behaviour {
public:
    GameObject* target = nullptr;
    Canvas* canvas = nullptr;
    Vec3 offset{};
    // Runs in the late pass so that the bar takes the place the target has after this frame's
    // updates.
    void LateUpdate() override {
        if (!target || !canvas) return;
        auto* rt = gameObject().GetComponent<RectTransform>();
        // Gives nothing when the point has no place on the canvas; the bar then stays where it
        // last was.
        std::optional<Vec2> at = UiTree::WorldToCanvas(*canvas, target->transform().position() + offset);
        if (rt && at) rt->anchoredPosition = *at;
    }
};

// Both anchors are the same point, so `size` is the element's real size. Callers that want it to
// fill its parent pass zeros here and call Stretch() afterwards.
GameObject* Element(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    auto* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

Image* AddImage(GameObject* o, const char* sprite, Color colour) {
    auto* img = o->AddComponent<Image>();
    img->sprite = sprite;
    img->color = colour;
    // Decoration only: a picture laid over others must not catch the pointer.
    img->raycastTarget = false;
    return img;
}

Text* AddText(GameObject* o, const std::string& text, int size, TextAlign align, Color colour) {
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = colour;
    t->raycastTarget = false;
    return t;
}

struct Fighter {
    GameObject* body = nullptr;
    BarValueCtr* bar = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    float health = 1.0f;  ///< fraction of the maximum
};

/// A knight standing at `pos` with its health bar over its head.
Fighter MakeFighter(const char* name, Vec2 pos, Color armour, Color barColour, bool facingLeft, Canvas& canvas,
                    GameObject* barLayer) {
    Fighter f;
    f.body = GameObject::Create(name);
    f.body->transform().SetPosition({pos.x, pos.y, 0});
    f.skeleton = f.body->AddComponent<SkeletonAnimation>("demo");
    f.skeleton->state().SetAnimation(AnimationState::kBodyTrack, "idle", true);
    auto* figure = f.body->AddComponent<FigureRenderer>();
    figure->flipX = facingLeft;
    SkeletonAnimation* skeleton = f.skeleton;
    // Captures the skeleton pointer and the colour by value, because `f` is a local that is gone
    // when the figure is drawn. With no clip on the body track the length falls back to 1 second,
    // so the pose still has something to divide by.
    figure->draw = [skeleton, armour](Painter& p, const FigureRenderer&) {
        auto entry = skeleton->state().GetCurrent(AnimationState::kBodyTrack);
        PaintKnight(p, skeleton->CurrentName(), skeleton->CurrentTime(), entry ? entry->length() : 1.0f, armour);
    };
    // Set once from the starting height, which is enough because the fighters stay where they are
    // put. One that walks up or down would need its order worked out again.
    figure->sortingOrder = SetOrderDecosCtr::OrderFor(pos.y);

    // The bar: its parts (child 0) on a dark backing, the light trailing part under the
    // value part; hiding the parts hides the whole bar.
    const Vec2 full = GCtr::generalSources().szBar;
    // Anchored to the lower left corner of the bar layer, which is stretched over the whole
    // canvas, so FollowWorld can write a canvas point straight into anchoredPosition.
    auto* barObject = Element((std::string(name) + " bar").c_str(), barLayer, {0, 0}, {0.5f, 0}, {}, full);
    auto* follow = barObject->AddComponent<FollowWorld>();
    follow->target = f.body;
    follow->canvas = &canvas;
    follow->offset = {0, kBarAboveFeet, 0};
    auto* parts = Element("Parts", barObject, {0, 0}, {0, 0}, {}, {});
    parts->GetComponent<RectTransform>()->Stretch();
    AddImage(parts, "ui/rect", Color::FromRgb8(22, 24, 30));
    // Anchor and pivot both lie on the left edge, so a change of width moves the right end alone.
    // The value part below is laid out the same way, and at equal width it hides the trail.
    auto* trail = Element("Trail", parts, {0, 0.5f}, {0, 0.5f}, {}, full);
    AddImage(trail, "ui/rect", Color::FromRgb8(255, 238, 205));
    auto* value = Element("Value", parts, {0, 0.5f}, {0, 0.5f}, {}, full);
    AddImage(value, "ui/rect", barColour);
    f.bar = barObject->AddComponent<BarValueCtr>();
    return f;
}

/// The timeline of hits, heals and rewards; repeats every few seconds with fresh rolls.
class BarsDirector : public Behaviour {
public:
    std::vector<Fighter> fighters;
    GameObject* goldTarget = nullptr;
    GameObject* gemTarget = nullptr;
    GameObject* coinTarget = nullptr;

    // Needs a filled list: back() has no meaning on an empty one. BuildBarsDemo adds the fighters
    // after creating the director, so this has to run after that function has finished.
    void Start() override {
        // Three stand on the field at full health; the last one joins later, hurt.
        for (size_t i = 0; i + 1 < fighters.size(); ++i) fighters[i].bar->SetValue(1.0f, false);
        fighters.back().body->SetActive(false);
    }

    // The round's cues, each an offset from loopBase_. The numbers are positions in `fighters`, so
    // the order in which BuildBarsDemo adds them matters. Fighter 0, for example, goes from 1.0 to
    // 0.5 at 0.8 s, is healed to 0.8 at 1.3 s, falls to 0.2 at 1.75 s and is full again at 3.2 s.
    void Update() override {
        const float t = static_cast<float>(Time::time());
        // True in the one frame where the clock passes `when`: the last frame was before it and
        // this one is at or after it. Frames rarely land on the exact moment, so a test for
        // equality would miss most cues.
        auto at = [&](float when) { return last_ < when && t >= when; };
        const float loopT = loopBase_;
        // Skipped in the first round, where the raider already stands at full health from Start.
        if (at(loopT + 0.1f) && loopT > 0.0f) Spawn(2, 1.0f);  // a fresh raider each round
        if (at(loopT + 0.3f)) { Hit(2, 0.65f); Gold(2, 50); }
        if (at(loopT + 0.8f)) Hit(0, 0.5f);
        if (at(loopT + 1.0f)) Gems(2, 6);
        // First round only; afterwards the brute stays on the field. This has to come before the
        // cues at 1.4 s and 1.85 s that use fighter 3.
        if (at(loopT + 1.2f) && loopT == 0.0f) Spawn(3, 0.55f);  // the brute comes in hurt
        if (at(loopT + 1.3f)) Heal(0, 0.3f);
        if (at(loopT + 1.4f)) Gold(3, 30);
        if (at(loopT + 1.55f)) Hit(2, 0.25f);
        if (at(loopT + 1.7f)) Hit(1, 0.7f);
        if (at(loopT + 1.75f)) Hit(0, 0.6f);
        // The raider is down to 0.1 by now (1.0 - 0.65 - 0.25). The coins can still start from it
        // after Die, since its body is only switched off and keeps its position.
        if (at(loopT + 1.8f)) { Die(2); Coins(2, 12); }
        if (at(loopT + 1.85f)) Hit(3, 0.2f);
        // Brings everyone still standing back to full, so each round starts from the same values.
        // The fallen raider is passed over inside Heal and returns at the next round's first cue.
        if (at(loopT + 3.2f)) for (size_t i = 0; i < fighters.size(); ++i) Heal(static_cast<int>(i), 1.0f);
        // Stored after all the cues; set earlier, it would make every `at` test false.
        last_ = t;
        // Moves on by exactly 4 instead of taking `t`, so that late frames don't add up and shift
        // the later rounds.
        if (t >= loopT + 4.0f) loopBase_ = loopT + 4.0f;
    }

private:
    /// A hit takes `amount` of the maximum; the damage rises over the fighter's head
    /// (a big one as a critical hit of the other ring).
    void Hit(int i, float amount) {
        Fighter& f = fighters[static_cast<size_t>(i)];
        // A hit leaves at least 5% of the bar; only Die empties it.
        f.health = std::max(0.05f, f.health - amount);
        f.bar->SetValue(f.health, false);
        f.skeleton->state().SetAnimation(1, "hit", false);
        // Counted from the asked amount, not from what the floor above let through: 0.5 of 2400
        // shows as 1200.
        const auto damage = static_cast<int64_t>(amount * kMaxHealth);
        // The limit itself counts as big, so the 0.6 hit on fighter 0 takes this branch. This call
        // gets the damage as a positive number, the ordinary one below gets it negative.
        if (amount >= 0.6f) FxTextCtr::Show(Above(i), static_cast<double>(damage), FxTextType::Normal, OrderLayerType::CreateFromChar, 34);
        else TextFX::Show(Above(i), -damage, TEXT_TYPE::GiamMau, 30, OrderLayerType::CreateFromChar);
    }
    void Heal(int i, float amount) {
        Fighter& f = fighters[static_cast<size_t>(i)];
        // A fallen fighter must not be healed, or its health would rise while its body is hidden.
        if (!f.body->activeSelf()) return;
        const float before = f.health;
        f.health = std::min(1.0f, f.health + amount);
        f.bar->SetValue(f.health, false);
        // Shows what was really gained after the cap at full health: asking for 1.0 at 0.2 gives
        // about 1920, not 2400. At full health the gain is 0 and no number appears.
        const auto healed = static_cast<int64_t>((f.health - before) * kMaxHealth);
        if (healed > 0) TextFX::Show(Above(i), healed, TEXT_TYPE::TangMau, 30, OrderLayerType::CreateFromChar);
    }
    // From is already 0.6 above the feet, so the numbers start 2.0 above them, clear of the bar at
    // 1.55.
    engine::Vec2 Above(int i) const { return From(i) + Vec2{0, 1.4f}; }
    void Spawn(int i, float health) {
        Fighter& f = fighters[static_cast<size_t>(i)];
        f.body->SetActive(true);
        f.health = health;
        f.bar->SetValue(health, false);
    }
    /// Down: the bar goes, a puff rises where the fighter stood.
    void Die(int i) {
        Fighter& f = fighters[static_cast<size_t>(i)];
        f.health = 0.0f;
        f.bar->SetShow(false);
        f.body->SetActive(false);
        PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_FxDie, f.body->transform().position().xy() + Vec2{0, 0.6f});
    }
    Vec2 From(int i) const { return fighters[static_cast<size_t>(i)].body->transform().position().xy() + Vec2{0, 0.6f}; }
    void Gold(int i, int n) { GCtr::SetCreateGoldsOnScreen(true, n, From(i), goldTarget, true, OrderLayerType::CreateFromPopup); }
    void Gems(int i, int n) { GCtr::SetCreateGemsOnScreen(true, n, From(i), gemTarget, true, OrderLayerType::CreateFromPopup); }
    void Coins(int i, int n) { GCtr::SetCreateCoinsOnScreen(n, From(i), coinTarget, true, OrderLayerType::CreateFromPopup); }

    // Below zero so that even a cue at time 0 would count as not yet passed in the first frame.
    float last_ = -1.0f;
    float loopBase_ = 0.0f;
};

}  // namespace

void BuildBarsDemo() {
    // The trees below name a sprite that exists only once this has run.
    RegisterDemoSprites();
    BuildGameController();
    BuildFloatingNumbers();
    Camera* cam = Camera::main();
    if (cam) {
        cam->orthographicSize = kCameraSize;
        cam->backgroundColor = Color::FromRgb8(58, 92, 60);
    }

    // The meadow: a lighter path across, trees behind and in front.
    auto* path = GameObject::Create("Path");
    auto* pathSprite = path->AddComponent<SpriteRenderer>();
    pathSprite->sprite = "ui/rounded";
    pathSprite->size = {14.0f, 3.6f};
    pathSprite->color = Color::FromRgb8(146, 128, 92);
    pathSprite->sortingOrder = -1000;
    path->transform().SetPosition({0, -0.6f, 0});
    const Vec2 trees[] = {{-3.6f, 3.4f}, {-1.2f, 3.9f}, {1.9f, 3.5f}, {3.8f, 2.6f}, {-3.9f, -3.9f}, {3.4f, -4.1f}};
    for (Vec2 p : trees) {
        auto* tree = GameObject::Create("Tree");
        tree->transform().SetPosition({p.x, p.y, 0});
        auto* s = tree->AddComponent<SpriteRenderer>();
        s->sprite = "demo/tree";
        s->size = {1.6f, 2.0f};
        // The pivot is at the foot of the trunk, so a tree's position is where it stands, as with
        // the knights' feet, and the two can be ordered by height on the field.
        s->pivot = {0.5f, 0.0f};
        tree->AddComponent<SetOrderDecosCtr>();
    }

    // The interface: a top bar with the three counters, captions, and the bar layer.
    auto* root = GameObject::Create("Interface");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 10;
    auto* top = Element("TopBar", root, {0.5f, 1}, {0.5f, 1}, {0, -20}, {1040, 150});
    AddImage(top, "ui/rounded", Color{0.08f, 0.09f, 0.12f, 0.85f});
    struct Counter {
        const char* icon;
        float x;
        Text* text;
        GameObject* iconObject;
    };
    // The order is used again below: 0 is coins, 1 gold and 2 gems, for the labels and for the
    // flight targets. Boxes 300 wide at steps of 330 leave gaps of 30.
    Counter counters[] = {{"icon/coin", -330, nullptr, nullptr},
                          {"icon/gold", 0, nullptr, nullptr},
                          {"icon/gem", 330, nullptr, nullptr}};
    for (Counter& c : counters) {
        auto* box = Element("Counter", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {c.x, 0}, {300, 104});
        AddImage(box, "ui/rounded", Color::FromRgb8(40, 44, 56));
        c.iconObject = Element("Icon", box, {0, 0.5f}, {0, 0.5f}, {12, 0}, {80, 80});
        AddImage(c.iconObject, c.icon, Color::White());
        auto* label = Element("Count", box, {0, 0}, {0, 0}, {}, {});
        label->GetComponent<RectTransform>()->Stretch();
        // Moves the centre of the number from 150 to 198 in the 300 wide box, about the middle of
        // the space right of the icon, which ends at 92.
        label->GetComponent<RectTransform>()->anchoredPosition = {48, 0};
        c.text = AddText(label, "0", 52, TextAlign::MiddleCenter, Color::FromRgb8(250, 240, 215));
        c.text->bold = true;
    }
    auto* caption = Element("Caption", root, {0.5f, 0}, {0.5f, 0}, {0, 40}, {1000, 150});
    AddImage(caption, "ui/rounded", Color{0.08f, 0.09f, 0.12f, 0.75f});
    AddText(Element("Text", caption, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 140}),
            "Hits show at once; the light trail drains after them.\nRewards fly over the bar to the counters and add up on arrival.",
            34, TextAlign::MiddleCenter, Color::FromRgb8(225, 228, 236));
    auto* barLayer = Element("Bars", root, {0, 0}, {0, 0}, {}, {});
    barLayer->GetComponent<RectTransform>()->Stretch();

    // The purse the pieces fill, shown with the game's number display.
    auto& gd = DataRoots::GD();
    // Gold and gems start from fixed amounts; the coins are not set here and show what the data
    // already holds.
    gd.Gold.GoldValue = 1234;
    gd.Gem.GemValue = 120;
    Text* coinText = counters[0].text;
    Text* goldText = counters[1].text;
    Text* gemText = counters[2].text;
    // The hooks are global and stay after this function returns, so they capture the label
    // pointers and not the local `counters`. The labels have to live for as long as the hooks can
    // be called.
    DataHooks::refreshCoinText = [coinText] { coinText->text = FScript::FormatNumber(DataRoots::GD().Coin.GetValueCoin()); };
    DataHooks::refreshGoldText = [goldText] { goldText->text = FScript::FormatNumber(DataRoots::GD().Gold.GetValueGold()); };
    DataHooks::refreshGemText = [gemText] { gemText->text = FScript::FormatNumber(DataRoots::GD().Gem.GetValueGem()); };
    // Called once by hand, since the labels still read "0" until something changes.
    DataHooks::refreshCoinText();
    DataHooks::refreshGoldText();
    DataHooks::refreshGemText();

    // The pieces fly to the counters' icons; the fly-outs keep a world point under each.
    auto* director = GameObject::Create("Director")->AddComponent<BarsDirector>();
    director->coinTarget = counters[0].iconObject;
    director->goldTarget = counters[1].iconObject;
    director->gemTarget = counters[2].iconObject;

    const Color green = Color::FromRgb8(92, 200, 96);
    const Color red = Color::FromRgb8(226, 64, 58);
    // The order gives the indices the timeline uses: 0 Arthur, 1 Swordman, 2 Raider, 3 Brute. The
    // brute has to be last, because Start hides the last one.
    director->fighters.push_back(MakeFighter("Arthur", {-2.4f, 0.4f}, Color::FromRgb8(120, 150, 210), green, false,
                                             *canvas, barLayer));
    director->fighters.push_back(MakeFighter("Swordman", {-1.6f, -1.6f}, Color::FromRgb8(110, 190, 150), green,
                                             false, *canvas, barLayer));
    director->fighters.push_back(MakeFighter("Raider", {2.2f, 0.2f}, Color::FromRgb8(190, 80, 70), red, true,
                                             *canvas, barLayer));
    director->fighters.push_back(MakeFighter("Brute", {1.7f, -1.8f}, Color::FromRgb8(150, 90, 150), red, true,
                                             *canvas, barLayer));
}

}  // namespace scene::demo
