/*
 * Turns JSON screen descriptions into trees of game objects. LoadSceneFile reads and parses a
 * file, then Build goes through the elements recursively: it checks the keys, creates the object,
 * hands each section to its Apply function, builds the children and sets the activity last. An
 * element with "include" goes through BuildIncluded, which lays its keys over the root of another
 * file and returns to Build one level deeper. Mistakes in a description are reported as
 * SceneFileError, mostly through Where::Fail. The SceneSource left on a file's root lets later
 * messages from Require and its kin name the file and path.
 */
#include "scene/scene_file.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string_view>

#include "core/load_text.h"
#include "core/localization_ctr.h"
#include "engine/tween/tween.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui/feedback/end_anim.h"

namespace scene {
namespace {

using engine::GameObject;
using nlohmann::json;

constexpr int kMaxIncludeDepth = 8;          ///< a file including itself stops here
constexpr std::streamoff kMaxFileBytes = 4 << 20;  ///< no screen description is larger

// The static lives inside the function so that it is constructed on first use, whatever the order
// in which other statics start. An empty text means the default folder.
std::string& FolderSetting() {
    static std::string folder;
    return folder;
}

/// Where in the files an element is being built, for messages.
struct Where {
    std::string file;
    std::string path;  ///< element names from the file's root, "Root/Box/BtClose"

    // Being noreturn, it lets the helpers below go on without a branch for the bad case: after a
    // failed check nothing else in them runs.
    [[noreturn]] void Fail(const std::string& what) const {
        throw SceneFileError("scene file " + file + ": element '" + path + "': " + what);
    }
};

// Refuses keys outside the list, so that a misspelling stops the load instead of being silently
// ignored: "colour" in an image gives "unknown key 'colour' in 'image'". A null `section` means
// the element itself, and the message then leaves that part out.
void CheckKeys(const json& object, std::initializer_list<std::string_view> allowed, const Where& at,
               const char* section) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view k : allowed) known = known || k == key;
        if (!known) at.Fail(std::string("unknown key '") + key + "'" + (section ? std::string(" in '") + section + "'" : ""));
    }
}

// Takes whole and fractional numbers alike, but not a number written as a text.
float Number(const json& v, const Where& at, const char* key) {
    if (!v.is_number()) at.Fail(std::string("'") + key + "' must be a number");
    return v.get<float>();
}

bool Flag(const json& v, const Where& at, const char* key) {
    if (!v.is_boolean()) at.Fail(std::string("'") + key + "' must be true or false");
    return v.get<bool>();
}

std::string Str(const json& v, const Where& at, const char* key) {
    if (!v.is_string()) at.Fail(std::string("'") + key + "' must be a text");
    return v.get<std::string>();
}

// Both the length and the two types are checked before anything is read, so a list of three
// numbers is an error and not a pair with a leftover.
engine::Vec2 Pair(const json& v, const Where& at, const char* key) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        at.Fail(std::string("'") + key + "' must be two numbers [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

// Gives 0 to 15 in either letter case, or -1 for any other character, which ColorOf takes as an
// error.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

engine::Color ColorOf(const json& v, const Where& at) {
    std::string s = Str(v, at, "color");
    // The length is settled first, because the loop below reads the characters in pairs and needs
    // each pair to be complete.
    if (s.size() != 7 && s.size() != 9) at.Fail("'color' must be \"#RRGGBB\" or \"#RRGGBBAA\", not \"" + s + "\"");
    if (s[0] != '#') at.Fail("'color' must start with '#': \"" + s + "\"");
    // Alpha starts at 255 and is overwritten only by a fourth pair. "#FF8000" has three pairs and
    // gives 255, 128, 0, 255; "#FF800080" gives the same colour with alpha 128.
    std::array<int, 4> c{0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) at.Fail("'color' holds a character that is not hexadecimal: \"" + s + "\"");
        c[i] = hi * 16 + lo;
    }
    return engine::Color::FromRgb8(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]),
                                   static_cast<uint8_t>(c[2]), static_cast<uint8_t>(c[3]));
}

// Looks the text up in a small table of names, matching letter case exactly. When nothing matches,
// the message lists every accepted name, so the table is also the source of the help text.
template <class E, size_t N>
E Choice(const json& v, const Where& at, const char* key, const std::array<std::pair<const char*, E>, N>& names) {
    std::string s = Str(v, at, key);
    for (const auto& [name, value] : names)
        if (s == name) return value;
    std::string list;
    for (const auto& [name, value] : names) list += std::string(list.empty() ? "" : ", ") + name;
    at.Fail(std::string("'") + key + "' is \"" + s + "\", not one of " + list);
}

// A key that is absent leaves the component's own default untouched; only what the file states is
// written.
void ApplyImage(GameObject& o, const json& desc, const Where& at) {
    if (!desc.is_object()) at.Fail("'image' must be an object");
    CheckKeys(desc, {"sprite", "color", "type", "fillMethod", "fill", "raycast", "preserveAspect"}, at, "image");
    auto* img = o.AddComponent<engine::Image>();
    if (desc.contains("sprite")) img->sprite = Str(desc["sprite"], at, "sprite");
    if (desc.contains("color")) img->color = ColorOf(desc["color"], at);
    if (desc.contains("type"))
        img->type = Choice(desc["type"], at, "type",
                           std::array<std::pair<const char*, engine::ImageType>, 3>{
                               {{"simple", engine::ImageType::Simple},
                                {"sliced", engine::ImageType::Sliced},
                                {"filled", engine::ImageType::Filled}}});
    if (desc.contains("fillMethod"))
        img->fillMethod = Choice(desc["fillMethod"], at, "fillMethod",
                                 std::array<std::pair<const char*, engine::FillMethod>, 3>{
                                     {{"horizontal", engine::FillMethod::Horizontal},
                                      {"vertical", engine::FillMethod::Vertical},
                                      {"radial", engine::FillMethod::Radial360}}});
    if (desc.contains("fill")) img->fillAmount = Number(desc["fill"], at, "fill");
    if (desc.contains("raycast")) img->raycastTarget = Flag(desc["raycast"], at, "raycast");
    if (desc.contains("preserveAspect")) img->preserveAspect = Flag(desc["preserveAspect"], at, "preserveAspect");
}

void ApplyText(GameObject& o, const json& desc, const Where& at) {
    if (!desc.is_object()) at.Fail("'text' must be an object");
    CheckKeys(desc, {"id", "text", "size", "color", "align", "upper", "bold", "raycast"}, at, "text");
    auto* t = o.AddComponent<engine::Text>();
    // Texts do not take pointer hits unless the file asks for it with "raycast", so a label lying
    // on a button does not catch the tap.
    t->raycastTarget = false;
    if (desc.contains("text")) t->text = Str(desc["text"], at, "text");
    if (desc.contains("size")) t->fontSize = static_cast<int>(Number(desc["size"], at, "size"));
    if (desc.contains("color")) t->color = ColorOf(desc["color"], at);
    if (desc.contains("align"))
        t->alignment = Choice(desc["align"], at, "align",
                              std::array<std::pair<const char*, engine::TextAlign>, 9>{
                                  {{"UpperLeft", engine::TextAlign::UpperLeft},
                                   {"UpperCenter", engine::TextAlign::UpperCenter},
                                   {"UpperRight", engine::TextAlign::UpperRight},
                                   {"MiddleLeft", engine::TextAlign::MiddleLeft},
                                   {"MiddleCenter", engine::TextAlign::MiddleCenter},
                                   {"MiddleRight", engine::TextAlign::MiddleRight},
                                   {"LowerLeft", engine::TextAlign::LowerLeft},
                                   {"LowerCenter", engine::TextAlign::LowerCenter},
                                   {"LowerRight", engine::TextAlign::LowerRight}}});
    // Read before it is known who needs it: with an "id" the flag goes to LoadText, which supplies
    // the text, and without one it goes to the text component itself.
    bool upper = desc.contains("upper") && Flag(desc["upper"], at, "upper");
    if (desc.contains("bold")) t->bold = Flag(desc["bold"], at, "bold");
    if (desc.contains("raycast")) t->raycastTarget = Flag(desc["raycast"], at, "raycast");
    if (desc.contains("id")) {
        // The text follows the chosen language; it fills itself when it starts.
        auto* load = o.AddComponent<LoadText>();
        load->textId = Str(desc["id"], at, "id");
        load->_isToUpper = upper;
    } else {
        t->upperCase = upper;
    }
}

// Keys are applied from general to particular, so a later one overrides an earlier one: "stretch"
// first, then "anchor", which sets both anchors to one point, then "anchorMin" and "anchorMax". An
// element may thus stretch and still correct one of its anchors.
void ApplyPlacement(GameObject& o, const json& e, const Where& at) {
    auto* rt = o.GetComponent<engine::RectTransform>();
    if (!rt) rt = o.AddComponent<engine::RectTransform>();
    if (e.contains("stretch") && Flag(e["stretch"], at, "stretch")) rt->Stretch();
    if (e.contains("anchor")) {
        engine::Vec2 a = Pair(e["anchor"], at, "anchor");
        rt->SetAnchors(a, a);
    }
    if (e.contains("anchorMin")) rt->anchorMin = Pair(e["anchorMin"], at, "anchorMin");
    if (e.contains("anchorMax")) rt->anchorMax = Pair(e["anchorMax"], at, "anchorMax");
    if (e.contains("pivot")) rt->pivot = Pair(e["pivot"], at, "pivot");
    if (e.contains("pos")) rt->anchoredPosition = Pair(e["pos"], at, "pos");
    if (e.contains("size")) rt->sizeDelta = Pair(e["size"], at, "size");
    if (e.contains("scale")) {
        const json& s = e["scale"];
        // One number scales both axes, so 1.5 means the same as [1.5, 1.5]; the depth scale stays
        // at 1.
        engine::Vec2 v = s.is_number() ? engine::Vec2{s.get<float>(), s.get<float>()} : Pair(s, at, "scale");
        o.transform().SetLocalScale({v.x, v.y, 1.0f});
    }
    if (e.contains("rotation")) o.transform().SetLocalRotation(Number(e["rotation"], at, "rotation"));
}

/// A scroll view over the element's own rectangle; its content is a child, chosen by
/// the controller that owns the view.
void ApplyScroll(GameObject& o, const json& desc, const Where& at) {
    if (!desc.is_object()) at.Fail("'scroll' must be an object");
    CheckKeys(desc, {"horizontal", "vertical", "inertia"}, at, "scroll");
    auto* view = o.AddComponent<engine::ScrollRect>();
    // The two directions have opposite defaults: an absent "horizontal" is off and an absent
    // "vertical" is on, so an empty section gives a view that scrolls vertically only.
    view->horizontal = desc.contains("horizontal") && Flag(desc["horizontal"], at, "horizontal");
    view->vertical = !desc.contains("vertical") || Flag(desc["vertical"], at, "vertical");
    if (desc.contains("inertia")) view->inertia = Flag(desc["inertia"], at, "inertia");
}

void ApplyLayout(GameObject& o, const json& desc, const Where& at) {
    if (!desc.is_object()) at.Fail("'layout' must be an object");
    CheckKeys(desc, {"direction", "spacing", "align", "padding", "controlWidth", "controlHeight"}, at, "layout");
    // The direction decides which component is created, so there is no default for it.
    if (!desc.contains("direction")) at.Fail("'layout' needs a \"direction\" (\"horizontal\" or \"vertical\")");
    std::string direction = Str(desc["direction"], at, "direction");
    // The null does not survive the branches below: either a group is created or Fail throws.
    engine::LayoutGroup* group = nullptr;
    if (direction == "horizontal") group = o.AddComponent<engine::HorizontalLayoutGroup>();
    else if (direction == "vertical") group = o.AddComponent<engine::VerticalLayoutGroup>();
    else at.Fail("'direction' is \"" + direction + "\", not \"horizontal\" or \"vertical\"");
    // Children keep their own sizes unless the file asks the group to set them.
    group->childControlWidth = desc.contains("controlWidth") && Flag(desc["controlWidth"], at, "controlWidth");
    group->childControlHeight = desc.contains("controlHeight") && Flag(desc["controlHeight"], at, "controlHeight");
    if (desc.contains("spacing")) group->spacing = Number(desc["spacing"], at, "spacing");
    if (desc.contains("padding")) {
        const json& p = desc["padding"];
        // Each of the four entries then goes through Number, so a text among them is reported as
        // well.
        if (!p.is_array() || p.size() != 4) at.Fail("'padding' must be four numbers [left, right, top, bottom]");
        group->padding = {Number(p[0], at, "padding"), Number(p[1], at, "padding"), Number(p[2], at, "padding"),
                          Number(p[3], at, "padding")};
    }
    if (desc.contains("align"))
        group->childAlignment = Choice(desc["align"], at, "align",
                                       std::array<std::pair<const char*, engine::ChildAlignment>, 9>{
                                           {{"UpperLeft", engine::ChildAlignment::UpperLeft},
                                            {"UpperCenter", engine::ChildAlignment::UpperCenter},
                                            {"UpperRight", engine::ChildAlignment::UpperRight},
                                            {"MiddleLeft", engine::ChildAlignment::MiddleLeft},
                                            {"MiddleCenter", engine::ChildAlignment::MiddleCenter},
                                            {"MiddleRight", engine::ChildAlignment::MiddleRight},
                                            {"LowerLeft", engine::ChildAlignment::LowerLeft},
                                            {"LowerCenter", engine::ChildAlignment::LowerCenter},
                                            {"LowerRight", engine::ChildAlignment::LowerRight}}});
}

// ---- animators ----------------------------------------------------------------------

/// One step of an animation clip of a scene file.
struct AnimStep {
    // Scale, Fade and Move change the element over time; Wait only fills time, and Event tells the
    // animator's listeners something by name.
    enum class Kind { Scale, Fade, Move, Wait, Event } kind = Kind::Wait;
    std::optional<engine::Vec2> from;  ///< start value (scale x/y, alpha in x, offset); none: as it stands
    // Uses the same units as `from`; for a fade only x counts, and for a move both are offsets
    // from the resting position.
    engine::Vec2 to{};
    float time = 0.0f;
    engine::Ease ease = engine::Ease::OutQuad;
    bool with = false;  ///< plays together with the step before
    std::string event;
};

engine::Vec2 ScaleValue(const json& v, const Where& at, const char* key) {
    if (v.is_number()) return {v.get<float>(), v.get<float>()};
    return Pair(v, at, key);
}

// Reads one step and checks it completely while the file loads, so that a mistake in a clip shows
// at once and not when the clip is first played.
AnimStep ParseAnimStep(const json& desc, const Where& at, const std::string& clip) {
    const std::string where = "clip '" + clip + "'";
    if (!desc.is_object()) at.Fail("a step of animator " + where + " must be an object");
    AnimStep step;
    if (desc.contains("wait")) {
        // The first of "wait", "event" and "tween" found decides the kind, and the key list for
        // that kind then refuses the others: a step with both "wait" and "tween" fails on the
        // unknown key 'tween'.
        CheckKeys(desc, {"wait", "with"}, at, "animator step");
        step.kind = AnimStep::Kind::Wait;
        step.time = Number(desc["wait"], at, "wait");
    } else if (desc.contains("event")) {
        CheckKeys(desc, {"event", "with"}, at, "animator step");
        step.kind = AnimStep::Kind::Event;
        step.event = Str(desc["event"], at, "event");
    } else if (desc.contains("tween")) {
        CheckKeys(desc, {"tween", "from", "to", "time", "ease", "with"}, at, "animator step");
        const std::string kind = Str(desc["tween"], at, "tween");
        if (!desc.contains("to") || !desc.contains("time"))
            at.Fail("a tween step of animator " + where + " needs \"to\" and \"time\"");
        // Reads "from" and "to" in the form that suits the kind: a number or a pair for a scale,
        // one number for a fade, a pair for a move. It is called only after the kind has been
        // checked, so the last line stands for moves alone.
        auto value = [&](const json& v, const char* key) -> engine::Vec2 {
            if (kind == "scale") return ScaleValue(v, at, key);
            if (kind == "fade") return {Number(v, at, key), 0.0f};
            return Pair(v, at, key);
        };
        if (kind == "scale") step.kind = AnimStep::Kind::Scale;
        else if (kind == "fade") step.kind = AnimStep::Kind::Fade;
        else if (kind == "move") step.kind = AnimStep::Kind::Move;
        else at.Fail("'tween' is \"" + kind + "\", not one of scale, fade, move");
        // Without "from" the optional stays empty, and StepTween takes the value the element has
        // at that time.
        if (desc.contains("from")) step.from = value(desc["from"], "from");
        step.to = value(desc["to"], "to");
        step.time = Number(desc["time"], at, "time");
        if (desc.contains("ease")) {
            std::string name = Str(desc["ease"], at, "ease");
            auto ease = engine::ParseEase(name);
            if (!ease) at.Fail("'ease' is \"" + name + "\", not an easing such as \"OutBack\" or \"Linear\"");
            step.ease = *ease;
        }
    } else {
        at.Fail("a step of animator " + where + " is a \"tween\", a \"wait\" or an \"event\", not " + desc.dump());
    }
    if (desc.contains("with")) step.with = Flag(desc["with"], at, "with");
    // Zero is allowed; only negative times are refused, for waits as well as tweens.
    if (step.time < 0.0f) at.Fail("a step of animator " + where + " lasts less than nothing");
    return step;
}

/// The tween of one step on `o`, whose file position is `rest` (moves are offsets from it).
engine::Tween StepTween(GameObject& o, const AnimStep& step, engine::Vec2 rest) {
    auto* rt = o.GetComponent<engine::RectTransform>();
    auto* group = o.GetComponent<engine::CanvasGroup>();
    auto* graphic = o.GetComponent<engine::Graphic>();
    engine::Transform* tr = &o.transform();
    // Works in two stages: calling `begin` fixes the start and end values and puts the element at
    // the start, and the function it returns then sets the value for each eased progress. The
    // start value is read inside `begin`, not in the body of StepTween, so a step without "from"
    // can pick up where an earlier step ended.
    std::function<std::function<void(float)>()> begin;
    switch (step.kind) {
    case AnimStep::Kind::Scale:
        begin = [tr, step]() -> std::function<void(float)> {
            engine::Vec3 to{step.to.x, step.to.y, 1.0f};
            engine::Vec3 from = step.from ? engine::Vec3{step.from->x, step.from->y, 1.0f} : tr->localScale();
            tr->SetLocalScale(from);
            // At progress 1 the target itself is written, because from + (to - from) may miss it
            // by a rounding error. The fade and the move do the same.
            return [tr, from, to](float e) { tr->SetLocalScale(e == 1.0f ? to : from + (to - from) * e); };
        };
        break;
    // One of the two pointers must be set; ApplyAnimator guarantees it by refusing a fade on an
    // element that has neither.
    case AnimStep::Kind::Fade: {
        // The whole element when it has a canvas group, else its own image or text.
        auto get = [group, graphic] { return group ? group->alpha : graphic->color.a; };
        auto set = [group, graphic](float a) { (group ? group->alpha : graphic->color.a) = a; };
        begin = [get, set, step]() -> std::function<void(float)> {
            float from = step.from ? step.from->x : get();
            float to = step.to.x;
            set(from);
            return [set, from, to](float e) { set(e == 1.0f ? to : from + (to - from) * e); };
        };
        break;
    }
    case AnimStep::Kind::Move:
        begin = [rt, rest, step]() -> std::function<void(float)> {
            // With a rest of (100, 20), a "from" of [0, -50] and a "to" of [0, 0], the element
            // starts at (100, -30) and ends at (100, 20). Without "from" it starts where it
            // stands, not at the rest.
            engine::Vec2 from = step.from ? rest + *step.from : rt->anchoredPosition;
            engine::Vec2 to = rest + step.to;
            rt->anchoredPosition = from;
            return [rt, from, to](float e) { rt->anchoredPosition = e == 1.0f ? to : from + (to - from) * e; };
        };
        break;
    // Waits and events do not come here; ApplyAnimator puts them into the sequence itself.
    default:
        break;
    }
    engine::Tween t = engine::Tween::Custom({&o, std::move(begin)}, step.time);
    t.SetEase(step.ease);
    return t;
}

// Turns each clip of the description into a trigger on the element's animator. The steps are
// parsed and checked here, once; the trigger builds a fresh sequence from them each time it runs.
void ApplyAnimator(GameObject& o, const json& desc, const Where& at) {
    if (!desc.is_object()) at.Fail("'animator' must be an object");
    CheckKeys(desc, {"clips", "entry", "realtime"}, at, "animator");
    if (!desc.contains("clips") || !desc["clips"].is_object() || desc["clips"].empty())
        at.Fail("'animator' needs \"clips\": an object of named step lists");
    auto* anim = o.AddComponent<engine::Animator>();
    if (desc.contains("realtime")) anim->unscaledTime = Flag(desc["realtime"], at, "realtime");
    // Sees the canvas group, image or text only because Build applies those sections before the
    // animator; moving the animator earlier would make every fade an error.
    const bool canFade = o.GetComponent<engine::CanvasGroup>() || o.GetComponent<engine::Graphic>();
    // Read without a null check because ApplyPlacement has given the element a RectTransform and
    // its position. The rest position and scale are taken once, at load, so no clip can shift
    // them.
    const engine::Vec2 rest = o.GetComponent<engine::RectTransform>()->anchoredPosition;
    const engine::Vec3 restScale = o.transform().localScale();
    for (const auto& [name, steps] : desc["clips"].items()) {
        if (!steps.is_array() || steps.empty()) at.Fail("animator clip '" + name + "' must be a list of steps");
        std::vector<AnimStep> parsed;
        for (const json& s : steps) parsed.push_back(ParseAnimStep(s, at, name));
        for (const AnimStep& s : parsed)
            if (s.kind == AnimStep::Kind::Fade && !canFade)
                at.Fail("animator clip '" + name + "' fades, but the element has no image, text or canvasGroup");
        // The steps and the rest values are captured by copy, since the trigger lives on after
        // this function has returned and `parsed` is gone.
        anim->AddTrigger(name, [parsed, rest, restScale, anim](GameObject& self) {
            // A clip starts from the element as the file places it, wherever an earlier
            // clip or a parking left it.
            self.transform().SetLocalPosition({0, 0, 0});
            self.transform().SetLocalScale(restScale);
            self.GetComponent<engine::RectTransform>()->anchoredPosition = rest;
            engine::TweenSequence seq;
            for (const AnimStep& s : parsed) {
                if (s.kind == AnimStep::Kind::Wait) {
                    seq.AppendInterval(s.time);
                } else if (s.kind == AnimStep::Kind::Event) {
                    // The name is copied into the callback, which runs later than this loop.
                    seq.AppendCallback([anim, event = s.event] { anim->Fire(event); });
                } else {
                    engine::Tween t = StepTween(self, s, rest);
                    // A step marked "with" runs beside the step before it instead of after it: a
                    // scale of 0.3 followed by a fade of 0.2 marked "with" takes 0.3 in all, where
                    // it would otherwise take 0.5.
                    if (s.with) seq.Join(t);
                    else seq.Append(t);
                }
            }
            return std::vector<engine::Tween>{seq.tween()};
        });
    }
    if (desc.contains("entry")) {
        std::string entry = Str(desc["entry"], at, "entry");
        // Checked after the loop, when all the clips are registered, so the entry may name any of
        // them.
        if (!anim->HasTrigger(entry)) at.Fail("animator 'entry' is \"" + entry + "\", which is not one of its clips");
        anim->SetEntry(entry);
    }
}

// Reads a whole file from the scene folder and parses it. Failure to open, excess size and bad
// JSON all come out as SceneFileError with the file's name, so callers have one type to catch.
json ReadFile(const std::string& file) {
    const std::string path = SceneFolder() + "/" + file;
    // Opened as binary so that no line ending is converted and the position at the end is the size
    // in bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneFileError("scene file " + file + ": cannot be opened (" + path + ")");
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // Tested before the content is read, so an oversized file is never taken into memory.
    if (size > kMaxFileBytes) throw SceneFileError("scene file " + file + ": larger than any screen description");
    in.seekg(0, std::ios::beg);
    std::stringstream text;
    text << in.rdbuf();
    try {
        return json::parse(text.str());
    } catch (const json::exception& e) {
        throw SceneFileError("scene file " + file + ": not valid JSON: " + e.what());
    }
}

// Declared ahead because BuildIncluded and Build call each other.
GameObject* Build(const json& e, const std::string& file, GameObject* parent, const std::string& parentPath,
                  int includeDepth);

GameObject* BuildIncluded(const json& e, const Where& at, GameObject* parent, const std::string& parentPath,
                          int includeDepth) {
    // The outermost file is at depth 0 and each include adds one, so eight nested includes pass
    // and the ninth stops here. Without this limit a file that includes itself would recurse until
    // the stack ran out.
    if (includeDepth >= kMaxIncludeDepth) at.Fail("includes nest too deep (a file that includes itself?)");
    std::string other = Str(e["include"], at, "include");
    // Refuses any slash or double dot, so "popups/box.json" and "../box.json" both fail before a
    // file is opened.
    if (other.find('/') != std::string::npos || other.find("..") != std::string::npos)
        at.Fail("'include' names a file of the scene folder, not a path: \"" + other + "\"");
    json included = ReadFile(other);
    if (!included.is_object()) throw SceneFileError("scene file " + other + ": the root must be an element (an object)");
    // The including element's own keys (its name, placement, activity) override the root's.
    for (const auto& [key, value] : e.items())
        if (key != "include") included[key] = value;
    // Build marks a root with SceneSource only when the parent path is empty, so an included part
    // below a parent gets its mark here. When the included root is itself an include, the
    // innermost file has marked the object first and that mark stays.
    GameObject* root = Build(included, other, parent, parentPath, includeDepth + 1);
    // Messages about the included part name the file it came from.
    if (!root->GetComponent<SceneSource>()) root->AddComponent<SceneSource>()->file = other;
    return root;
}

GameObject* Build(const json& e, const std::string& file, GameObject* parent, const std::string& parentPath,
                  int includeDepth) {
    // Until the name is read the element can only be reported by its place, as "Root/Box/?".
    Where at{file, parentPath.empty() ? "(root)" : parentPath + "/?"};
    if (!e.is_object()) at.Fail("an element must be an object");
    // An include may leave the name to the included root.
    if (e.contains("include") && !e.contains("name")) return BuildIncluded(e, at, parent, parentPath, includeDepth);
    if (!e.contains("name")) at.Fail("an element needs a \"name\"");
    std::string name = Str(e["name"], at, "name");
    at.path = parentPath.empty() ? name : parentPath + "/" + name;
    // Must come before the key check: "include" is not in the list below, and the merged element
    // has its keys checked when Build handles it for the other file.
    if (e.contains("include")) return BuildIncluded(e, at, parent, parentPath, includeDepth);
    CheckKeys(e,
              {"name", "active", "tag", "anchor", "anchorMin", "anchorMax", "stretch", "pivot", "pos", "size",
               "scale", "rotation", "canvas", "canvasGroup", "image", "text", "button", "eventTrigger", "mask",
               "layout", "scroll", "animator", "endAnim", "children"},
              at, nullptr);

    GameObject* o = GameObject::Create(name, parent);
    // Built inactive, so that nothing starts on a half-built tree.
    o->SetActive(false);
    // An empty parent path means the root of a file, even when the object is hung under a parent
    // in the world.
    if (parentPath.empty()) o->AddComponent<SceneSource>()->file = file;
    if (e.contains("tag")) o->SetTag(Str(e["tag"], at, "tag"));
    if (e.contains("canvas")) {
        const json& c = e["canvas"];
        if (!c.is_object()) at.Fail("'canvas' must be an object");
        CheckKeys(c, {"order", "world"}, at, "canvas");
        auto* canvas = o->AddComponent<engine::Canvas>();
        if (c.contains("order")) canvas->sortingOrder = static_cast<int>(Number(c["order"], at, "order"));
        if (c.contains("world") && Flag(c["world"], at, "world"))
            canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
    }
    // Comes before the animator section, which takes the position and scale set here as the state
    // each clip starts from.
    ApplyPlacement(*o, e, at);
    if (e.contains("canvasGroup")) {
        const json& g = e["canvasGroup"];
        if (!g.is_object()) at.Fail("'canvasGroup' must be an object");
        CheckKeys(g, {"alpha", "interactable", "blocksRaycasts"}, at, "canvasGroup");
        auto* group = o->AddComponent<engine::CanvasGroup>();
        if (g.contains("alpha")) group->alpha = Number(g["alpha"], at, "alpha");
        if (g.contains("interactable")) group->interactable = Flag(g["interactable"], at, "interactable");
        if (g.contains("blocksRaycasts")) group->blocksRaycasts = Flag(g["blocksRaycasts"], at, "blocksRaycasts");
    }
    if (e.contains("image") && e.contains("text")) at.Fail("an element holds an image or a text, not both");
    if (e.contains("image")) ApplyImage(*o, e["image"], at);
    if (e.contains("text")) ApplyText(*o, e["text"], at);
    // For the sections that are plain flags, false means the same as leaving the key out: no
    // component is added.
    if (e.contains("mask") && Flag(e["mask"], at, "mask")) o->AddComponent<engine::RectMask>();
    if (e.contains("eventTrigger") && Flag(e["eventTrigger"], at, "eventTrigger"))
        o->AddComponent<engine::EventTrigger>();
    if (e.contains("button") && Flag(e["button"], at, "button")) o->AddComponent<engine::Button>();
    if (e.contains("layout")) ApplyLayout(*o, e["layout"], at);
    if (e.contains("scroll")) ApplyScroll(*o, e["scroll"], at);
    if (e.contains("endAnim") && Flag(e["endAnim"], at, "endAnim")) o->AddComponent<endAnim>();
    if (e.contains("animator")) ApplyAnimator(*o, e["animator"], at);
    if (e.contains("children")) {
        const json& kids = e["children"];
        if (!kids.is_array()) at.Fail("'children' must be a list of elements");
        // Children keep the same include depth, since only includes count towards the limit, and
        // extend this element's path.
        for (const json& kid : kids) Build(kid, file, o, at.path, includeDepth);
    }
    // The activity is set last, when the components and the whole subtree are in place; an element
    // is active unless the file says otherwise.
    bool active = !e.contains("active") || Flag(e["active"], at, "active");
    o->SetActive(active);
    return o;
}

/// The file and the path from that file's root, for a message about `object`.
std::pair<std::string, std::string> Origin(const engine::GameObject& object) {
    std::string path = object.name();
    // The nearest marked ancestor wins, and the mark is looked for before the parent's name is
    // added, so the path begins at that file's root. For BtClose in Box under a marked Root the
    // path grows from "BtClose" to "Box/BtClose" to "Root/Box/BtClose" and stops there.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (auto* source = o->GetComponent<SceneSource>()) return {source->file, path};
        if (o->parent()) path = o->parent()->name() + "/" + path;
    }
    // No ancestor carries a mark, so the path runs from the top of the tree.
    return {"(built in code)", path};
}

}  // namespace

std::string SceneFolder() {
    const std::string& set = FolderSetting();
    return set.empty() ? std::string(WAVEHOLD_ASSETS_DIR) + "/scene" : set;
}

// Affects only files read from now on, and an empty text brings the default folder back.
void SetSceneFolder(std::string folder) { FolderSetting() = std::move(folder); }

// The path starts empty even when a parent is given, so messages name elements from the file's
// root and not from the place in the world.
GameObject* LoadSceneFile(const std::string& file, GameObject* parent) {
    json root = ReadFile(file);
    if (!root.is_object()) throw SceneFileError("scene file " + file + ": the root must be an element (an object)");
    return Build(root, file, parent, "", 0);
}

// Builds from an element already in memory; `file` is not opened and serves only for messages and
// the SceneSource mark. Includes inside the element are still read from the scene folder.
GameObject* BuildSceneTree(const json& element, const std::string& file, GameObject* parent) {
    return Build(element, file, parent, "", 0);
}

std::string DescribeElement(const GameObject& object) {
    auto [file, path] = Origin(object);
    return "scene file " + file + ": element '" + path + "'";
}

void SetTextId(GameObject& object, const std::string& id) {
    // Called only for its check: an object without a text fails here, before a LoadText is added
    // to it.
    RequireComponent<engine::Text>(object, "text");
    auto* load = object.GetComponent<LoadText>();
    // An existing LoadText is reused, so calling this again changes the id instead of adding a
    // second component to fill the same text.
    if (!load) load = object.AddComponent<LoadText>();
    load->textId = id;
    // Before the texts are loaded the element keeps what it shows; loading fills it.
    if (LocalizationCtr::_isLoadDone) load->OnLocalizationLoadDone();
}

// Throws on every call, which is why Require and RequireChild can end with it and have no value to
// return after it.
void ThrowMissing(const GameObject& object, const std::string& what) {
    throw SceneFileError(DescribeElement(object) + " " + what);
}

// Gives a reference, so callers need no null test; a wrong path is reported with both the missing
// part and the element it was sought from.
GameObject& Require(GameObject& from, const std::string& path) {
    if (GameObject* found = from.Find(path)) return *found;
    ThrowMissing(from, "has no element '" + path + "'");
}

// Valid indices run from 0 to childCount() - 1. The message states the actual count, which shows
// at once whether the layout has fewer children than the code expects.
GameObject& RequireChild(GameObject& from, int index) {
    if (index >= 0 && index < from.childCount()) return *from.GetChild(index);
    ThrowMissing(from, "has no child " + std::to_string(index) + " (it has " + std::to_string(from.childCount()) + ")");
}

}  // namespace scene
