// The renderer on the null back end: draw order, sprites, filled images, masks, text
// layout, trails and the letterbox.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/letterbox.h"
#include "engine/render/null_target.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "support/engine/test_world.h"

namespace {

using namespace engine;
using Entry = NullPainter::Entry;

void ExpectNear(Rect got, Rect want, const char* what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

class RenderTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Renderer::Install();
        Canvas::SetScreenSize({1080, 1920});
        target_.nullPainter().SetRecording(true);
        Renderer::SetTarget(&target_);
    }
    void TearDown() override {
        Renderer::SetTarget(nullptr);
        TestWorld::TearDown();
    }
    const std::vector<Entry>& entries() { return target_.nullPainter().entries(); }

    Camera* MakeCamera() {
        auto* o = GameObject::Create("Main Camera");
        auto* cam = o->AddComponent<Camera>();
        cam->backgroundColor = kBackground;
        return cam;
    }
    SpriteRenderer* MakeSprite(const std::string& name, Color color, int order) {
        auto* s = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        s->sprite = "ui/rect";
        s->color = color;
        s->sortingOrder = order;
        return s;
    }
    /// An interface element at `r` (canvas units) under `parent`.
    static GameObject* MakeElement(GameObject* parent, Rect r) {
        auto* o = GameObject::Create("Element", parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.w, r.h};
        return o;
    }
    static Image* MakeImage(GameObject* parent, Rect r, Color color) {
        auto* img = MakeElement(parent, r)->AddComponent<Image>();
        img->color = color;
        return img;
    }
    static GameObject* MakeCanvas(int order) {
        auto* o = GameObject::Create("Canvas");
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    }
    /// Colours of the shapes drawn after the background, in order.
    std::vector<Color> ShapeColours() {
        std::vector<Color> out;
        for (size_t i = 1; i < entries().size(); ++i)
            if (entries()[i].kind == Entry::Kind::Shape) out.push_back(entries()[i].color);
        return out;
    }

    static constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1};
    NullRenderTarget target_{{1080, 1920}};
};

TEST_F(RenderTest, UnknownSpriteDrawsAPlaceholderEveryFrameAndLogsOnce) {
    MakeCamera();
    MakeSprite("A", Color::White(), 0)->sprite = "hero/missing_helmet";
    MakeSprite("B", Color::White(), 1)->sprite = "hero/missing_helmet";
    int painted = 0;
    SpriteRegistry::Register("game/banner", [&](Painter& p, Rect r, Color t) {
        ++painted;
        p.FillRect(r, t);
    });
    MakeSprite("C", Color::White(), 2)->sprite = "game/banner";

    Frames(3);
    EXPECT_EQ(target_.painter().counts().placeholders, 2);  // counts are per frame
    EXPECT_EQ(painted, 3);
    auto lines = RecentLogLines();
    long mentions = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("hero/missing_helmet") != std::string::npos;
    });
    EXPECT_EQ(mentions, 1);
    // The placeholder is loud magenta.
    EXPECT_TRUE(std::any_of(entries().begin(), entries().end(),
                            [](const Entry& e) { return Near(e.color, Color{1, 0, 1, 1}); }));

    // Sprites the game registered go with the world; the engine's own stay.
    testing_support::ResetAll();
    EXPECT_FALSE(SpriteRegistry::Has("game/banner"));
    EXPECT_TRUE(SpriteRegistry::Has("ui/rounded"));
}

TEST_F(RenderTest, DrawsTheWorldBySortingOrderThenCanvasesBySortingOrder) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, yellow{1, 1, 0, 1}, grey{.5f, .5f, .5f, 1};
    const Color top{1, 1, 1, 1}, under{0, 1, 1, 1}, underChild{1, 0, 1, 1}, worldPanel{.2f, .9f, .4f, 1};
    MakeCamera();
    MakeSprite("red", red, 5);
    MakeSprite("green", green, -3);
    MakeSprite("blue", blue, 1);
    MakeSprite("hidden", grey, 0)->gameObject().SetActive(false);
    auto* figure = GameObject::Create("figure")->AddComponent<FigureRenderer>();
    figure->draw = [&](Painter& p, const FigureRenderer&) { p.FillCircle({0, 0}, 0.5f, yellow); };
    // A world-space canvas takes its place among the world objects.
    auto* worldCanvas = MakeCanvas(2);
    worldCanvas->GetComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
    worldCanvas->GetComponent<Canvas>()->referenceResolution = {2, 1};
    MakeImage(worldCanvas, {0, 0, 2, 1}, worldPanel);

    // Screen canvases: the later-created one has the lower order and goes first; its
    // group alpha carries to its children; a later child is drawn after its parent.
    MakeImage(MakeCanvas(10), {0, 0, 100, 100}, top);
    auto* low = MakeCanvas(-5);
    low->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* lowImage = MakeImage(low, {0, 0, 300, 300}, under);
    MakeImage(&lowImage->gameObject(), {10, 10, 50, 50}, underChild);

    Frames(1);
    ASSERT_FALSE(entries().empty());
    EXPECT_TRUE(Near(entries()[0].color, kBackground));
    std::vector<Color> expected = {green, yellow, blue, worldPanel, red,
                                   {0, 1, 1, 0.5f}, {1, 0, 1, 0.5f}, top};
    auto got = ShapeColours();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Near(got[i], expected[i])) << "shape " << i;
    EXPECT_EQ(Renderer::lastFrame().worldDrawables, 4);
    EXPECT_EQ(Renderer::lastFrame().worldCanvases, 1);
    EXPECT_EQ(Renderer::lastFrame().screenCanvases, 2);

    // Changing an order changes the picture on the next frame.
    figure->sortingOrder = 100;
    Frames(1);
    got = ShapeColours();
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(Near(got[4], yellow));
}

/// A world-space canvas at `order` holding one image of `colour`.
GameObject* MakeWorldCanvas(int order, bool overInterface, Color colour, GameObject* parent = nullptr) {
    auto* o = GameObject::Create("WorldCanvas", parent);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = order;
    c->renderMode = CanvasRenderMode::WorldSpace;
    c->referenceResolution = {2, 1};
    c->overInterface = overInterface;
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = {2, 1};
    auto* img = GameObject::Create("Image", o)->AddComponent<Image>();
    img->gameObject().AddComponent<RectTransform>()->Stretch();
    img->color = colour;
    return o;
}

TEST_F(RenderTest, WorldPiecesOverTheInterfaceGoAmongTheScreenCanvasesByOrder) {
    // The battle under everything, the game canvas, a panel, the top bar, a popup; a
    // coin from a character, a coin from a popup, and a floating number over them all.
    const Color field{.1f, .5f, .1f, 1}, game{.2f, .2f, .2f, 1}, panel{.3f, .3f, .6f, 1}, topBar{.6f, .4f, .2f, 1},
        popup{.9f, .9f, .8f, 1}, coinFromChar{1, .8f, 0, 1}, coinFromPopup{1, .7f, .1f, 1}, number{1, .1f, .1f, 1};
    MakeCamera();
    MakeSprite("battlefield", field, 30000);  // a plain world sprite, however high its order
    SpriteRenderer* pieces[] = {MakeSprite("coin from a character", coinFromChar, 500),
                                MakeSprite("coin from a popup", coinFromPopup, 5001)};
    for (SpriteRenderer* piece : pieces) piece->overInterface = true;
    MakeWorldCanvas(5500, true, number);
    MakeImage(MakeCanvas(5110), {0, 0, 100, 100}, popup);  // created first, drawn by order
    MakeImage(MakeCanvas(5000), {0, 0, 100, 100}, topBar);
    MakeImage(MakeCanvas(600), {0, 0, 100, 100}, panel);
    MakeImage(MakeCanvas(100), {0, 0, 100, 100}, game);

    Frames(1);
    const std::vector<Color> expected = {field, game, coinFromChar, panel, topBar, coinFromPopup, popup, number};
    std::vector<Color> got = ShapeColours();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Near(got[i], expected[i])) << "shape " << i;
    EXPECT_EQ(Renderer::lastFrame().overInterface, 3);
    EXPECT_EQ(Renderer::lastFrame().worldDrawables, 3);
    EXPECT_EQ(Renderer::lastFrame().worldCanvases, 1);
    EXPECT_EQ(Renderer::lastFrame().screenCanvases, 4);
    // Over the interface or not, a world item is drawn through the camera: the piece of
    // order 500 stands where the same piece in the world pass would.
    const auto& e = entries();
    auto boundsOf = [&](Color c) {
        auto it = std::find_if(e.begin(), e.end(), [&](const Entry& x) { return Near(x.color, c); });
        return it == e.end() ? Rect{} : it->bounds;
    };
    ExpectNear(boundsOf(coinFromChar), boundsOf(field), "same place as a world sprite");

    // Without the flag the same pieces drop back under the whole interface.
    for (SpriteRenderer* piece : pieces) piece->overInterface = false;
    Frames(1);
    got = ShapeColours();
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(Near(got[0], coinFromChar));
    EXPECT_TRUE(Near(got[1], coinFromPopup));
    EXPECT_TRUE(Near(got[2], field));
    EXPECT_TRUE(Near(got[7], number));
    EXPECT_EQ(Renderer::lastFrame().overInterface, 1);
}

TEST_F(RenderTest, AtEqualOrdersAWorldPieceGoesOverTheCanvasAndPiecesKeepSceneOrder) {
    const Color canvas{.2f, .2f, .2f, 1}, first{1, 0, 0, 1}, second{0, 1, 0, 1}, panel{0, 0, 1, 1};
    MakeCamera();
    MakeImage(MakeCanvas(600), {0, 0, 100, 100}, canvas);
    MakeSprite("first", first, 600)->overInterface = true;
    MakeWorldCanvas(600, true, panel);  // world canvases come after drawables of their order
    MakeSprite("second", second, 600)->overInterface = true;
    Frames(1);
    const std::vector<Color> expected = {canvas, first, second, panel};
    std::vector<Color> got = ShapeColours();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Near(got[i], expected[i])) << "shape " << i;
}

TEST_F(RenderTest, NestedWorldCanvasesTakeThePassOfTheirRootAndTheirOwnOrder) {
    const Color game{.2f, .2f, .2f, 1}, popup{.9f, .9f, .8f, 1}, low{1, 0, 0, 1}, high{0, 1, 0, 1},
        rootColour{0, 0, 1, 1}, plainRoot{1, 1, 0, 1}, flaggedChild{0, 1, 1, 1};
    MakeCamera();
    MakeImage(MakeCanvas(100), {0, 0, 100, 100}, game);
    MakeImage(MakeCanvas(5110), {0, 0, 100, 100}, popup);
    // Under a root drawn over the interface: each nested canvas in its own slot.
    GameObject* root = MakeWorldCanvas(3000, true, rootColour);
    MakeWorldCanvas(50, false, low, root);
    MakeWorldCanvas(6000, false, high, root);
    // Under a plain world root, a nested canvas's own flag does not lift it.
    GameObject* plain = MakeWorldCanvas(0, false, plainRoot);
    MakeWorldCanvas(7000, true, flaggedChild, plain);
    Frames(1);
    const std::vector<Color> expected = {plainRoot, flaggedChild, low, game, rootColour, popup, high};
    std::vector<Color> got = ShapeColours();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Near(got[i], expected[i])) << "shape " << i;
}

TEST_F(RenderTest, PiecesOverTheInterfaceDoNotTakeThePointer) {
    EventSystem::Install();
    MakeCamera();
    auto* canvas = MakeCanvas(5110);
    int clicks = 0;
    auto* image = MakeImage(canvas, {0, 0, 1080, 1920}, Color::White());
    image->gameObject().AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    // A floating number and a coin right over the middle of the button, drawn above it.
    GameObject* number = MakeWorldCanvas(5500, true, Color{1, 0, 0, 1});
    number->transform().SetLocalScale({3, 3, 1});
    MakeSprite("coin", Color{1, 1, 0, 1}, 5200)->overInterface = true;
    const Vec2 middle{540, 960};
    Input::InjectPointer(0, middle, true);
    Frames(1);
    Input::InjectPointer(0, middle, false);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Renderer::ScreenCanvasOrder(), std::vector<Canvas*>{canvas->GetComponent<Canvas>()});
}

TEST_F(RenderTest, FilledImagesShowOnlyTheirFilledPartAndMasksClipTheirSubtree) {
    auto* canvas = MakeCanvas(0);
    // Canvas units are target pixels here, with y flipped: canvas y maps to 1920 - y.
    auto* bar = MakeImage(canvas, {100, 100, 200, 100}, Color::White());
    bar->type = ImageType::Filled;
    struct Case {
        FillMethod method;
        float amount;
        Rect pixels;  ///< bounds drawn, in target pixels
    } cases[] = {
        {FillMethod::Horizontal, 0.25f, {100, 1720, 50, 100}},
        {FillMethod::Vertical, 0.5f, {100, 1770, 200, 50}},
        {FillMethod::Radial360, 0.25f, {200, 1720, 100, 50}},  // twelve to three o'clock
        {FillMethod::Radial360, 1.0f, {100, 1720, 200, 100}},
    };
    for (const Case& c : cases) {
        bar->fillMethod = c.method;
        bar->fillAmount = c.amount;
        Frames(1);
        ASSERT_EQ(entries().size(), 2u) << c.amount;
        Rect b = entries()[1].bounds;
        EXPECT_NEAR(b.x, c.pixels.x, 0.5f) << c.amount;
        EXPECT_NEAR(b.y, c.pixels.y, 0.5f) << c.amount;
        EXPECT_NEAR(b.w, c.pixels.w, 0.5f) << c.amount;
        EXPECT_NEAR(b.h, c.pixels.h, 0.5f) << c.amount;
    }
    bar->fillAmount = 0.0f;
    Frames(1);
    EXPECT_EQ(entries().size(), 1u);  // only the background

    // A mask cuts its children to its rectangle; things beside it are not cut.
    auto* viewport = MakeElement(canvas, {500, 500, 200, 300});
    viewport->AddComponent<RectMask>();
    MakeImage(viewport, {-50, -50, 400, 1000}, Color{0, 1, 0, 1});
    MakeImage(canvas, {0, 0, 10, 10}, Color{0, 0, 1, 1});
    Frames(1);
    ASSERT_EQ(entries().size(), 3u);
    EXPECT_TRUE(entries()[1].clipped);
    EXPECT_EQ(entries()[1].clip, (Rect{500, 1920 - 800, 200, 300}));
    EXPECT_FALSE(entries()[2].clipped);
}

TEST(PainterShapes, CoverExactlyTheirBoundsThroughTheTransform) {
    NullPainter painter({100, 100});
    painter.SetRecording(true);
    struct Case {
        const char* what;
        std::function<void(Painter&)> draw;
        Rect bounds;  ///< target pixels
    } cases[] = {
        {"rounded rect", [](Painter& p) { p.FillRoundedRect({10, 20, 30, 40}, 8, Color::White()); }, {10, 20, 30, 40}},
        {"gradient rounded rect",
         [](Painter& p) { p.FillRoundedGradientRect({0, 0, 50, 10}, 20, Color::White(), Color::Black(), GradientDirection::Horizontal); },
         {0, 0, 50, 10}},
        {"ellipse", [](Painter& p) { p.FillEllipse({50, 50}, {20, 10}, Color::White()); }, {30, 40, 40, 20}},
        {"quarter pie", [](Painter& p) { p.FillPie({0, 0}, 10, 0, 90, Color::White()); }, {0, 0, 10, 10}},
        {"thick line", [](Painter& p) { p.Line({10, 10}, {30, 10}, 4, Color::White()); }, {10, 8, 20, 4}},
        {"translated and scaled",
         [](Painter& p) {
             p.Translate({50, 50});
             p.Scale(2.0f);
             p.FillRect({-5, -5, 10, 10}, Color::White());
         },
         {40, 40, 20, 20}},
        {"a quarter turn swaps the sides",
         [](Painter& p) {
             p.Rotate(90);
             p.FillRect({0, 0, 30, 10}, Color::White());
         },
         {-10, 0, 10, 30}},
    };
    for (const Case& c : cases) {
        painter.ClearEntries();
        painter.Save();
        c.draw(painter);
        painter.Restore();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Entry& e : painter.entries()) {
            x0 = std::min(x0, e.bounds.x), y0 = std::min(y0, e.bounds.y);
            x1 = std::max(x1, e.bounds.x + e.bounds.w), y1 = std::max(y1, e.bounds.y + e.bounds.h);
        }
        ASSERT_FALSE(painter.entries().empty()) << c.what;
        ExpectNear({x0, y0, x1 - x0, y1 - y0}, c.bounds, c.what);
    }
    EXPECT_EQ(painter.transform().tx, 0.0f);  // Restore undid every case's transform
}

TEST(PainterShapes, ConvexClipCutsShapesEvenWhenTurnedAndNestsByIntersection) {
    NullPainter painter({100, 100});
    painter.SetRecording(true);
    const Vec2 leftHalf[4] = {{0, 0}, {50, 0}, {50, 100}, {0, 100}};
    const Vec2 lowerHalf[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    painter.PushConvexClip(leftHalf);
    painter.FillRect({20, 20, 60, 60}, Color::White());
    EXPECT_NEAR(painter.entries().back().bounds.w, 30.0f, 1e-3f);
    painter.PushConvexClip(lowerHalf);
    painter.FillRect({20, 20, 60, 60}, Color::White());
    ExpectNear(painter.entries().back().bounds, {20, 20, 30, 30});
    painter.PopConvexClip();
    painter.PopConvexClip();
    // The clip is taken through the transform in force when it is pushed.
    painter.Save();
    painter.Translate({100, 0});
    painter.Rotate(90);  // local x runs up the target, local y runs left
    painter.PushConvexClip(lowerHalf);
    painter.Restore();
    painter.FillRect({0, 0, 100, 100}, Color::White());
    ExpectNear(painter.entries().back().bounds, {50, 0, 50, 100});
    painter.PopConvexClip();
    // Fully outside: nothing is submitted.
    const Vec2 far[3] = {{500, 500}, {600, 500}, {600, 600}};
    size_t before = painter.entries().size();
    painter.PushConvexClip(far);
    painter.FillCircle({50, 50}, 10, Color::White());
    painter.PopConvexClip();
    EXPECT_EQ(painter.entries().size(), before);
}

TEST(PainterText, BreaksLinesAtSpacesToFitAndCutsLongWords) {
    NullPainter painter;  // 5.5 units per character at size 10
    TextStyle style;
    style.size = 10;
    struct Case {
        const char* text;
        float width;
        bool upper;
        bool wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"the quick brown fox", 60, false, true, {"the quick", "brown fox"}},
        {"the quick brown fox", 0, false, true, {"the quick brown fox"}},  // no width: no wrap
        {"the quick brown fox", 60, false, false, {"the quick brown fox"}},
        {"first\nsecond line", 500, false, true, {"first", "second line"}},
        {"abcdefghijklmnop", 30, false, true, {"abcde", "fghij", "klmno", "p"}},
        {"gold héros", 500, true, true, {"GOLD HÉROS"}},
    };
    for (const Case& c : cases) {
        style.upperCase = c.upper;
        style.wrap = c.wrap;
        EXPECT_EQ(painter.LayoutLines(c.text, c.width, style), c.lines) << c.text;
    }
}

TEST(PainterText, ATextTooBigForItsBoxIsDrawnSmallerBeforeAnyWordIsCut) {
    NullPainter painter({400, 400});  // 5.5 units per character at size 10
    painter.SetRecording(true);
    TextStyle style;
    style.size = 10;
    struct Case {
        const char* what;
        const char* text;
        Rect box;
        bool shrink;
        float size;                       ///< drawn at
        std::vector<std::string> lines;
        bool fits;
    } cases[] = {
        {"fits as it is", "the quick fox", {0, 0, 100, 12}, true, 10, {"the quick fox"}, true},
        {"wraps when there is room", "the quick brown fox", {0, 0, 60, 40}, true, 10, {"the quick", "brown fox"}, true},
        // Two lines would need 21.5 units of height: smaller until it is one line.
        {"shrinks to one line", "the quick brown fox", {0, 0, 60, 12}, true, 5.58f, {"the quick brown fox"}, true},
        // "Armbrustschütze" is 82.5 wide at size 10: smaller rather than cut.
        {"a long word shrinks", "Armbrustschütze", {0, 0, 60, 40}, true, 7.16f, {"Armbrustschütze"}, true},
        {"not below half the size", "abcdefghijklmnopqrstuvwxyz", {0, 0, 40, 40}, true, 5, {"abcdefghijklmn", "opqrstuvwxyz"}, false},
        {"shrinking asked off", "the quick brown fox", {0, 0, 60, 12}, false, 10, {"the quick", "brown fox"}, false},
    };
    for (const Case& c : cases) {
        style.shrinkToFit = c.shrink;
        const TextFit& fit = painter.FitText(c.text, c.box, style);
        EXPECT_NEAR(fit.size, c.size, 0.01f) << c.what;
        EXPECT_EQ(fit.lines, c.lines) << c.what;
        EXPECT_EQ(fit.fits, c.fits) << c.what;
        painter.ClearEntries();
        painter.DrawText(c.text, c.box, style);
        EXPECT_EQ(painter.entries().size(), c.lines.size()) << c.what << ": the lines laid out are the lines drawn";
    }
    const size_t kept = painter.fitCacheSize();
    painter.DrawText("the quick brown fox", {0, 0, 60, 12}, style);
    EXPECT_EQ(painter.fitCacheSize(), kept) << "an unchanged text is laid out once";
}

TEST(PainterText, AlignsLinesInTheirBox) {
    NullPainter painter({200, 100});
    painter.SetRecording(true);
    // Canvas-like units: y up, mapped onto a 200 x 100 target.
    painter.SetTransform({1, 0, 0, -1, 0, 100});
    TextStyle style;
    style.size = 10;
    const Rect box{0, 0, 200, 100};
    struct Case {
        TextAlign align;
        float x, y;  ///< top-left of "abcd" (22 wide, 10 tall) in target pixels
    } cases[] = {
        {TextAlign::UpperLeft, 0, 0},
        {TextAlign::MiddleCenter, 89, 45},
        {TextAlign::LowerRight, 178, 90},
    };
    for (const Case& c : cases) {
        painter.ClearEntries();
        style.align = c.align;
        painter.DrawText("abcd", box, style);
        ASSERT_EQ(painter.entries().size(), 1u);
        EXPECT_NEAR(painter.entries()[0].bounds.x, c.x, 1e-3f);
        EXPECT_NEAR(painter.entries()[0].bounds.y, c.y, 1e-3f);
    }
}

TEST_F(RenderTest, TrailsKeepTheirRecentPathAndStartEmptyWhenReused) {
    MakeCamera();
    auto* arrow = GameObject::Create("Arrow");
    auto* trail = arrow->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.01f;
    for (int i = 0; i < 60; ++i) {
        arrow->transform().SetPosition({i * 0.1f, 0, 0});
        Frames(1);
    }
    // About a quarter second of points at 60 frames per second.
    EXPECT_GE(trail->pointCount(), 14u);
    EXPECT_LE(trail->pointCount(), 17u);
    ASSERT_EQ(ShapeColours().size(), 1u);

    arrow->SetActive(false);  // back to its pool
    arrow->transform().SetPosition({-50, 0, 0});
    arrow->SetActive(true);
    Frames(1);
    EXPECT_EQ(trail->pointCount(), 1u);  // no streak from the old flight to the new start

    trail->time = 0.0f;  // switched off the way projectiles alternate their two trails
    trail->enabled = false;
    Frames(1);
    EXPECT_EQ(trail->pointCount(), 0u);
    EXPECT_TRUE(ShapeColours().empty());

    // Returned to the pool while on, taken out switched off, switched on for its next
    // flight: it must record again.
    trail->enabled = true;
    arrow->SetActive(false);
    trail->enabled = false;
    arrow->SetActive(true);
    trail->time = 0.1f;
    trail->enabled = true;
    for (int i = 0; i < 3; ++i) {
        arrow->transform().SetPosition({i * 0.5f, 1, 0});
        Frames(1);
    }
    EXPECT_EQ(trail->pointCount(), 3u);
    EXPECT_EQ(ShapeColours().size(), 1u);
}

TEST_F(RenderTest, ATrailSampledFinerThanThePixelsIsDrawnWithFewerPointsOverTheSamePath) {
    MakeCamera();  // 5 units up and down: 192 target pixels a unit
    constexpr float kPixelsPerUnit = 1920.0f / 10.0f;
    auto* arrow = GameObject::Create("Arrow");
    auto* trail = arrow->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.001f;
    trail->startWidth = trail->endWidth = 0.05f;
    constexpr float kStep = 0.01f;  // about 2 pixels a frame
    for (int i = 0; i < 60; ++i) {
        arrow->transform().SetPosition({i * kStep, 0, 0});
        Frames(1);
    }
    const size_t points = trail->pointCount();
    ASSERT_GE(points, 14u);
    const Entry* strip = nullptr;
    for (const Entry& e : entries())
        if (e.kind == Entry::Kind::Shape && e.bounds.h < 20.0f) strip = &e;
    ASSERT_NE(strip, nullptr);
    // From the oldest point to the arrow, as sampled...
    const float span = static_cast<float>(points - 1) * kStep * kPixelsPerUnit;
    EXPECT_NEAR(strip->bounds.w, span, 1.0f);
    // ...with a point every 6 pixels or more: two corners each, the ends included.
    const int background = 4;
    EXPECT_LE(target_.painter().counts().vertices - background, 2 * (static_cast<int>(span / 6.0f) + 2));
    EXPECT_LT(target_.painter().counts().vertices - background, static_cast<int>(2 * points));
}

TEST(Letterbox, KeepsThePortraitAspectCentredInAnyWindow) {
    struct Case {
        Vec2 window;
        Rect area;
    } cases[] = {
        {{1080, 1920}, {0, 0, 1080, 1920}},
        {{540, 960}, {0, 0, 540, 960}},
        {{1920, 1080}, {656, 0, 608, 1080}},  // bars left and right
        {{540, 1200}, {0, 120, 540, 960}},    // bars above and below
        {{0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(LetterboxArea(c.window), c.area) << c.window.x << "x" << c.window.y;
    // Window pixels (y down) to screen pixels (lower-left origin, y up) of the area.
    Rect area = LetterboxArea({1920, 1080});
    EXPECT_EQ(WindowToScreen({656, 1080}, area), (Vec2{0, 0}));
    EXPECT_EQ(WindowToScreen({656 + 608, 0}, area), (Vec2{608, 1080}));
    EXPECT_EQ(WindowToScreen({328, 270}, area, 2.0f), (Vec2{0, 540}));  // high-DPI window
}

}  // namespace

TEST_F(RenderTest, APressedButtonDrawsItsImageWithThePressTint) {
    auto* canvas = MakeCanvas(0);
    auto* img = MakeImage(canvas, {100, 100, 200, 100}, Color{1, 1, 1, 1});
    img->tint = Color{0.5f, 0.5f, 0.5f, 1};
    Frames(1);
    std::vector<Color> colours = ShapeColours();
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_TRUE(Near(colours[0], Color{0.5f, 0.5f, 0.5f, 1}));
}
