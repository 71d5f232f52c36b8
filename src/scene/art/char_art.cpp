/*
 * Paints the fighters, war machines and the heal and stun marks from plain shapes. A unit type or
 * hero index becomes a Style, and Painted wraps that in a closure which reads the current pose
 * from the figure's SkeletonAnimation, rounds it to a step and asks the painter for the picture
 * kept under that look and pose. DrawStyle then picks the drawing routine by body, and the
 * machines reuse the humanoid for their crew. Portraits take a shorter path, with a fixed standing
 * pose and no cache. Figures are drawn in local units with the ground at y 0, y pointing up and
 * the face towards +x.
 */
#include "scene/art/char_art.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"

namespace scene {
namespace {

using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::Vec2;

constexpr float kPi = 3.14159265f;

// DrawWeapon chooses the shape and the way it moves from this value alone. A new weapon needs a
// case there, since that switch has no default and would draw nothing for it.
enum class Weapon { Sword, Bow, Staff, Spear, Crossbow, Axe, Hammer, Claws, GreatSword, Dagger };
// A new body needs a case in DrawStyle and in FigureBounds, and a look at both FigureHeight
// overloads, which give fixed heights to bodies that are not on foot.
enum class Body { Foot, Rider, Wolf, Ballista, Catapult };

/// How one kind looks.
struct Style {
    // The style functions fill these four by position, as in Style{cloth, trim, skin, metal}, so
    // they must stay first and in this order. The fields below rely on their defaults.
    Color cloth, trim, skin, metal;
    Weapon weapon = Weapon::Sword;
    Body body = Body::Foot;
    float height = 0.78f;  ///< feet to top of the head
    bool helmet = true, cape = false, horns = false, shield = false, hood = false, crown = false;
    float ghost = 1.0f;    ///< alpha (illusions are see-through)
};

/// The pose read from the skeleton: the body clip, how far it is (0..1) and the hit flash.
struct Pose {
    // The drawing code compares this name with literals such as "attack", "walk" or "cazy". A clip
    // it does not know gives no swing, stride or bob, and the figure simply stands.
    std::string clip;
    float progress = 0.0f;
    float seconds = 0.0f;  ///< seconds into the clip
    float flash = 0.0f;    ///< 0 (none) to 1 (the colours three quarters white)
};

/// A figure is drawn from a picture kept for its pose, so the poses are counted: so
/// many per second of its clip (as a drawn animation has frames), and the hit flash is
/// one step, on while the hit plays.
constexpr float kPosesPerSecond = 12.0f;
// Tone multiplies this by 0.75, so a struck figure is blended 0.8 x 0.75 = 0.6 of the way to
// white.
constexpr float kHitFlash = 0.8f;  ///< how far the colours go towards white (x 0.75)

/// The pose read from the skeleton, on the nearest kept step at or before it; `step`
/// and `flashStep` name it for the picture cache.
struct PoseOnStep {
    // Already rounded to the step, so that every frame falling on one step describes exactly the
    // same picture.
    Pose pose;
    int step = 0;
    int flashStep = 0;
};

// Turns the running animation into a pose with a limited number of values. Progress is rounded
// down to a step first, and the seconds are then derived from the rounded progress, not from the
// real clip time. Drawing from the exact time would make the kept picture depend on which frame
// happened to paint it first.
PoseOnStep ReadPose(const engine::FigureRenderer& fr) {
    PoseOnStep out;
    Pose& pose = out.pose;
    const auto* skg = fr.gameObject().GetComponent<engine::SkeletonAnimation>();
    // Without a skeleton the figure still gets a usable pose: no clip, step 0 and no flash.
    if (!skg) return out;
    if (auto entry = skg->state().GetCurrent(engine::AnimationState::kBodyTrack)) {
        pose.clip = entry->name();
        const float length = entry->length();
        // A clip of 0.5 s gets 0.5 x 12 = 6 steps. The lower limit of 1 keeps the division below
        // valid for a clip of zero or very short length.
        const int steps = std::max(1, static_cast<int>(std::lround(length * kPosesPerSecond)));
        // With 6 steps, a progress of 0.4 gives floor(2.4) = 2, so the pose is drawn at 2/6 =
        // 0.33. Step 6 itself is reached at progress 1, which lets a finished clip rest on its
        // true last pose.
        out.step = std::clamp(static_cast<int>(std::floor(entry->progress() * steps)), 0, steps);
        pose.progress = static_cast<float>(out.step) / static_cast<float>(steps);
        pose.seconds = pose.progress * length;
    }
    // The hit plays on its own track, so the flash lies over whatever the body is doing. A
    // finished hit may still be the current entry, hence the test for completion; without it the
    // figure would stay pale.
    if (auto hit = skg->state().GetCurrent(engine::AnimationState::kHitTrack); hit && !hit->IsComplete()) {
        out.flashStep = 1;
        pose.flash = kHitFlash;
    }
    return out;
}

// Colours of the figures go through here, so that the flash and the transparency reach each part
// alike. Alpha is multiplied after the blend, which keeps a see-through illusion see-through while
// it flashes.
Color Tone(Color c, const Pose& pose, float alpha) {
    Color out = Color::Lerp(c, Color::White(), pose.flash * 0.75f);
    out.a *= alpha;
    return out;
}


/// The swing of an attack: the weapon draws back until the blow and strikes through.
float SwingAngle(const Pose& pose) {
    // These three clips share one curve, in degrees. It climbs evenly from 0 to 100 at progress
    // 0.55, falls to -70 by 0.75 and stays there until the clip ends. At 0.65, for example, it is
    // 100 - 170 x 0.5 = 15.
    const bool striking = pose.clip == "attack" || pose.clip == "attack2" || pose.clip == "skill";
    // The "cazy" clip has no blow: the angle sways between 40 and 80 degrees, driven by seconds
    // and not by progress, so its pace does not depend on the clip's length.
    if (!striking) return pose.clip == "cazy" ? 60.0f + 20.0f * std::sin(pose.seconds * 14.0f) : 0.0f;
    const float p = pose.progress, wind = 0.55f;
    if (p < wind) return 100.0f * (p / wind);
    return 100.0f - 170.0f * std::min(1.0f, (p - wind) / 0.2f);
}

// Gives the swing of the legs from -1 to 1, one full sine wave per clip. It is 0 at both ends, so
// a looping clip joins up without a jump in the legs.
float StepPhase(const Pose& pose) {
    if (pose.clip == "walk" || pose.clip == "move" || pose.clip == "run") return std::sin(pose.progress * 2.0f * kPi);
    return 0.0f;
}

// Vertical shift of the hips, in local units before any scale. Idle makes one slow rise and fall
// per clip. Walking uses the absolute sine, so the body rises twice per clip, once for each swing
// of the legs. Running moves the legs through StepPhase but adds no bob.
float Bob(const Pose& pose) {
    if (pose.clip == "idle") return 0.015f * std::sin(pose.progress * 2.0f * kPi);
    if (pose.clip == "walk" || pose.clip == "move") return 0.025f * std::fabs(std::sin(pose.progress * 2.0f * kPi));
    return 0.0f;
}

// Turns a vector counter-clockwise about the origin for positive degrees. Callers add the result
// to a pivot such as the hand or a wheel hub.
Vec2 Rotated(Vec2 v, float degrees) {
    const float r = degrees * kPi / 180.0f, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Centred on the ground point and drawn before the body, so the feet cover it. It does not pass
// through Tone, so neither the hit flash nor a ghost's alpha changes it.
void Shadow(Painter& p, float w) { p.FillEllipse({0.0f, 0.0f}, {w, w * 0.3f}, Color{0, 0, 0, 0.28f}); }

// Draws the weapon from the hand outwards. Lengths are multiplied by scale, so a boss carries a
// larger weapon than a soldier with the same one.
void DrawWeapon(Painter& p, const Style& st, const Pose& pose, Vec2 hand, float scale, float alpha) {
    const float swing = SwingAngle(pose);
    const Color metal = Tone(st.metal, pose, alpha), wood = Tone(Color::FromRgb8(120, 82, 46), pose, alpha);
    // Gives the point at distance len from the hand, at an angle measured from straight up, with
    // the swing subtracted. A sword at rest has base -20 and length 0.4, which puts its tip about
    // 0.14 ahead of the hand and 0.38 above it.
    auto along = [&](float len, float base) { return hand + Rotated({0.0f, len * scale}, base - swing); };
    switch (st.weapon) {
        case Weapon::Sword:
        case Weapon::GreatSword:
        case Weapon::Dagger: {
            const float len = st.weapon == Weapon::GreatSword ? 0.62f : (st.weapon == Weapon::Dagger ? 0.22f : 0.4f);
            const Vec2 tip = along(len, -20.0f);
            p.Line(hand, tip, 0.045f * scale, metal);
            // The crossguard: its two ends lie at -20 plus and minus 90 degrees, so it stays
            // square to the blade at any swing.
            p.Line(along(0.05f, 70.0f), along(0.05f, -110.0f), 0.04f * scale, Tone(st.trim, pose, alpha));
            break;
        }
        case Weapon::Axe:
        case Weapon::Hammer: {
            const Vec2 head = along(0.42f, -15.0f);
            p.Line(hand, head, 0.04f * scale, wood);
            if (st.weapon == Weapon::Axe) p.FillEllipse(head, Vec2{0.09f, 0.07f} * scale, metal);
            else p.FillRect({head.x - 0.08f * scale, head.y - 0.06f * scale, 0.16f * scale, 0.12f * scale}, metal);
            break;
        }
        case Weapon::Spear: {
            // Adding 0.6 of the swing here cancels part of what along() subtracts, so the spear
            // turns by only 0.4 of it. At the peak of 100 it points at -100 degrees, and at -70 it
            // points at -32, which reads as a thrust more than a chop.
            const Vec2 tip = along(0.75f, -60.0f + swing * 0.6f);
            // The shaft runs on behind the hand by 0.35 of the distance from hand to tip, so it
            // looks gripped and not held by its end.
            const Vec2 butt = hand + (hand - tip) * 0.35f;
            p.Line(butt, tip, 0.035f * scale, wood);
            p.FillCircle(tip, 0.04f * scale, metal);
            break;
        }
        case Weapon::Staff: {
            // The staff does not use along(), so it stays upright and only follows the hand.
            const Vec2 top = hand + Vec2{0.02f, 0.45f * scale};
            p.Line(hand - Vec2{0.0f, 0.3f * scale}, top, 0.035f * scale, wood);
            // Rises from 0.6 to 1.0 during an attack or skill and rests at 0.35 otherwise. It
            // drives both the size and the opacity of the orb, so the charge grows visibly with
            // the clip.
            const float glow = pose.clip == "attack" || pose.clip == "skill" ? 0.6f + 0.4f * pose.progress : 0.35f;
            p.FillCircle(top, 0.07f * scale * (1.0f + glow * 0.4f), Tone(st.trim, pose, alpha * (0.5f + glow * 0.5f)));
            p.FillCircle(top, 0.035f * scale, Tone(Color::White(), pose, alpha));
            break;
        }
        case Weapon::Bow:
        case Weapon::Crossbow: {
            // The string is fully drawn at progress 0.6 and stays so to the end of the clip. Its
            // middle then lies 0.16 behind the centre of the bow instead of 0.08. Only the bow
            // uses this value; the crossbow looks the same in all poses.
            const float draw = pose.clip == "attack" ? std::min(1.0f, pose.progress / 0.6f) : 0.0f;
            const Vec2 c = hand + Vec2{0.06f * scale, 0.0f};
            if (st.weapon == Weapon::Bow) {
                p.StrokeEllipse(c, Vec2{0.08f, 0.24f} * scale, 0.035f * scale, wood);
                p.Line(c + Vec2{0.0f, 0.24f * scale}, c - Vec2{0.08f * scale + draw * 0.08f * scale, 0.0f},
                       0.012f * scale, Tone(Color::White(), pose, alpha));
                p.Line(c - Vec2{0.08f * scale + draw * 0.08f * scale, 0.0f}, c - Vec2{0.0f, 0.24f * scale}, 0.012f * scale,
                       Tone(Color::White(), pose, alpha));
            } else {
                p.FillRect({c.x - 0.14f * scale, c.y - 0.03f * scale, 0.3f * scale, 0.06f * scale}, wood);
                p.Line(c + Vec2{0.1f * scale, 0.12f * scale}, c + Vec2{0.1f * scale, -0.12f * scale}, 0.03f * scale, metal);
            }
            break;
        }
        // Nothing is held in the hand, so there is nothing to draw.
        case Weapon::Claws: break;
    }
}

/// A fighter on foot (also the rider on a horse, from the hips up).
void DrawHumanoid(Painter& p, const Style& st, const Pose& pose, Vec2 base, float scale, bool legs) {
    // Body heights use h, which combines the style's height and the scale, while widths, limbs and
    // the head use scale alone.
    const float h = st.height * scale, a = st.ghost;
    const float step = StepPhase(pose), bob = Bob(pose);
    // The colours are toned once here and shared by the parts below; the one-off colours call Tone
    // where they are used.
    const Color cloth = Tone(st.cloth, pose, a), trim = Tone(st.trim, pose, a), skin = Tone(st.skin, pose, a),
                metal = Tone(st.metal, pose, a), dark = Tone(Shade(st.cloth, 0.55f), pose, a);
    // The hips are the anchor for the cape, torso, head and shoulder, so the bob carries the whole
    // upper body while the feet stay on the ground.
    const float hipY = base.y + h * 0.36f + bob;
    if (legs) {
        // The same offset is added to one foot and taken from the other, so the legs open and
        // cross as the phase changes sign.
        const float stride = 0.09f * scale * step;
        p.Line({base.x - 0.05f * scale, hipY}, {base.x - 0.06f * scale + stride, base.y + 0.02f}, 0.07f * scale, dark);
        p.Line({base.x + 0.05f * scale, hipY}, {base.x + 0.06f * scale - stride, base.y + 0.02f}, 0.07f * scale, dark);
    }
    // Painted before the torso and head so that it hangs behind them. Only the lower back corner
    // gets the flutter, which keeps the cape fixed at the shoulders.
    if (st.cape) {
        const float flutter = 0.03f * std::sin(pose.seconds * 6.0f);
        const std::array<Vec2, 4> cape{Vec2{base.x + 0.06f * scale, hipY + h * 0.34f},
                                       {base.x - 0.1f * scale, hipY + h * 0.34f},
                                       {base.x - 0.26f * scale + flutter, hipY - h * 0.08f},
                                       {base.x - 0.04f * scale, hipY - h * 0.1f}};
        p.FillPolygon(cape, Tone(Shade(st.trim, 0.8f), pose, a * 0.9f));
    }
    // Torso, leaning into a blow.
    const float lean = (pose.clip == "attack" || pose.clip == "attack2") && pose.progress > 0.55f ? 0.03f * scale : 0.0f;
    const Rect torso{base.x - 0.13f * scale + lean, hipY - 0.02f * scale, 0.26f * scale, h * 0.36f};
    p.FillRoundedRect(torso, 0.06f * scale, cloth);
    p.FillRect({torso.x, torso.y + torso.h * 0.1f, torso.w, 0.04f * scale}, trim);
    // Head.
    const Vec2 head{base.x + 0.01f * scale + lean, hipY + h * 0.36f + 0.1f * scale};
    p.FillCircle(head, 0.11f * scale, skin);
    p.FillCircle(head + Vec2{0.05f * scale, 0.01f * scale}, 0.018f * scale, Tone(Color::FromRgb8(30, 24, 20), pose, a));
    // A hood wins over a helmet when both are set. Horns and crown are tested separately below and
    // can go on top of either, or on a bare head.
    if (st.hood) {
        p.FillPie(head, 0.13f * scale, 20.0f, 230.0f, trim);
    } else if (st.helmet) {
        p.FillPie(head, 0.125f * scale, 0.0f, 180.0f, metal);
        p.FillRect({head.x - 0.125f * scale, head.y - 0.01f * scale, 0.25f * scale, 0.03f * scale}, metal);
    }
    if (st.horns) {
        p.Line(head + Vec2{-0.09f * scale, 0.07f * scale}, head + Vec2{-0.17f * scale, 0.2f * scale}, 0.035f * scale,
               Tone(Color::FromRgb8(236, 226, 200), pose, a));
        p.Line(head + Vec2{0.09f * scale, 0.07f * scale}, head + Vec2{0.17f * scale, 0.2f * scale}, 0.035f * scale,
               Tone(Color::FromRgb8(236, 226, 200), pose, a));
    }
    if (st.crown) {
        const std::array<Vec2, 5> crown{head + Vec2{-0.09f * scale, 0.09f * scale}, head + Vec2{0.09f * scale, 0.09f * scale},
                                        head + Vec2{0.1f * scale, 0.2f * scale}, head + Vec2{0.0f, 0.14f * scale},
                                        head + Vec2{-0.1f * scale, 0.2f * scale}};
        p.FillPolygon(crown, Tone(Color::FromRgb8(250, 206, 60), pose, a));
    }
    // Back arm with the shield, front arm with the weapon.
    const Vec2 shoulder{base.x + 0.02f * scale + lean, hipY + h * 0.3f};
    if (st.shield) p.FillEllipse(shoulder + Vec2{-0.14f * scale, -0.1f * scale}, Vec2{0.09f, 0.13f} * scale, trim);
    const float swing = SwingAngle(pose);
    // The arm turns by half the swing, so at the peak of 100 degrees it has moved 50 about the
    // shoulder. DrawWeapon receives the moved hand and works out the full swing again for itself.
    const Vec2 hand = shoulder + Rotated({0.14f * scale, -0.1f * scale}, swing * 0.5f);
    p.Line(shoulder, hand, 0.06f * scale, skin);
    DrawWeapon(p, st, pose, hand, scale, a);
}

// Drawn in fixed local units, without the style's height. The colour of the coat is fixed too;
// only the saddle cloth takes the trim of the rider.
void DrawHorse(Painter& p, const Style& st, const Pose& pose) {
    const float step = StepPhase(pose), a = st.ghost;
    const Color coat = Tone(Color::FromRgb8(132, 92, 60), pose, a), dark = Tone(Color::FromRgb8(84, 58, 40), pose, a);
    for (int i = 0; i < 4; ++i) {
        // Legs 0 and 1 are the hind pair, at x -0.22 and -0.16, and legs 2 and 3 the front pair,
        // at 0.16 and 0.22.
        const float x = i < 2 ? -0.22f + i * 0.06f : 0.16f + (i - 2) * 0.06f;
        // The two legs of a pair move in opposite directions because the sign depends on whether
        // the index is odd.
        const float s = (i % 2 ? 1.0f : -1.0f) * step * 0.06f;
        p.Line({x, 0.3f}, {x + s, 0.02f}, 0.05f, dark);
    }
    p.FillEllipse({0.0f, 0.36f}, {0.3f, 0.12f}, coat);
    p.Line({0.24f, 0.4f}, {0.34f, 0.58f}, 0.09f, coat);
    p.FillEllipse({0.38f, 0.6f}, {0.09f, 0.05f}, coat);
    p.Line({-0.3f, 0.38f}, {-0.4f, 0.26f}, 0.05f, dark);
    p.FillRect({-0.1f, 0.4f, 0.2f, 0.06f}, Tone(st.trim, pose, a));
}

void DrawWolf(Painter& p, const Style& st, const Pose& pose) {
    const float step = StepPhase(pose);
    // Half a sine wave over the attack: 0 at the start, 0.12 forward at the middle and 0 again at
    // the end. It is added to the x of every part, so the whole wolf springs forward and lands
    // where it began.
    const float lunge = pose.clip == "attack" ? std::sin(std::min(1.0f, pose.progress) * kPi) * 0.12f : 0.0f;
    const Color fur = Tone(st.cloth, pose, 1.0f), dark = Tone(Shade(st.cloth, 0.6f), pose, 1.0f);
    for (int i = 0; i < 4; ++i) {
        const float x = i < 2 ? -0.2f + i * 0.05f : 0.12f + (i - 2) * 0.05f;
        p.Line({x + lunge, 0.2f}, {x + lunge + (i % 2 ? 1.0f : -1.0f) * step * 0.05f, 0.02f}, 0.045f, dark);
    }
    p.FillEllipse({lunge, 0.26f}, {0.25f, 0.1f}, fur);
    p.FillEllipse({0.24f + lunge, 0.34f}, {0.1f, 0.08f}, fur);
    const std::array<Vec2, 3> snout{Vec2{0.3f + lunge, 0.36f}, {0.44f + lunge, 0.3f}, {0.3f + lunge, 0.28f}};
    p.FillPolygon(snout, fur);
    const std::array<Vec2, 3> ear{Vec2{0.2f + lunge, 0.4f}, {0.24f + lunge, 0.5f}, {0.27f + lunge, 0.4f}};
    p.FillPolygon(ear, dark);
    p.FillCircle({0.29f + lunge, 0.36f}, 0.015f, Tone(Color::FromRgb8(255, 220, 60), pose, 1.0f));
    // The tail tip wags by the clock of the clip, also in clips where the legs stand still.
    p.Line({-0.24f + lunge, 0.3f}, {-0.38f + lunge, 0.38f + 0.03f * std::sin(pose.seconds * 8.0f)}, 0.05f, fur);
}

void DrawBallista(Painter& p, const Style& st, const Pose& pose) {
    const Color wood = Tone(Color::FromRgb8(138, 96, 56), pose, 1.0f), dark = Tone(Color::FromRgb8(86, 60, 36), pose, 1.0f);
    // The spokes make one full turn per "move" clip, so the wheels meet their starting angle when
    // it loops.
    const float roll = pose.clip == "move" ? pose.progress * 360.0f : 0.0f;
    for (float x : {-0.2f, 0.2f}) {
        p.FillCircle({x, 0.1f}, 0.1f, dark);
        p.Line(Vec2{x, 0.1f} + Rotated({0.09f, 0.0f}, roll), Vec2{x, 0.1f} - Rotated({0.09f, 0.0f}, roll), 0.02f, wood);
    }
    p.FillRect({-0.3f, 0.16f, 0.6f, 0.08f}, wood);
    // The kick begins just past the middle of the attack at about 0.025 and fades to 0 at the end,
    // so the next clip starts from the rest position without a jump.
    const float recoil = pose.clip == "attack" && pose.progress > 0.5f ? 0.05f * (1.0f - pose.progress) : 0.0f;
    p.Line({-0.28f - recoil, 0.36f}, {0.34f - recoil, 0.42f}, 0.06f, wood);
    p.StrokeEllipse({0.18f - recoil, 0.4f}, {0.06f, 0.2f}, 0.03f, Tone(st.metal, pose, 1.0f));
    // The loaded bolt disappears once the shot is away, after progress 0.55, and is seen again
    // when another clip or a new attack begins.
    if (!(pose.clip == "attack" && pose.progress > 0.55f))
        p.Line({-0.2f, 0.44f}, {0.38f, 0.48f}, 0.02f, Tone(st.metal, pose, 1.0f));
    // The crew member is a copy of the machine's style with another weapon. DrawHumanoid does not
    // look at body, so the copy still marked as a ballista is drawn as a person and does not lead
    // back here.
    Style crew = st;
    crew.weapon = Weapon::Dagger;
    DrawHumanoid(p, crew, pose, {-0.34f, 0.0f}, 0.75f, true);
}

void DrawCatapult(Painter& p, const Style& st, const Pose& pose) {
    const Color wood = Tone(Color::FromRgb8(138, 96, 56), pose, 1.0f), dark = Tone(Color::FromRgb8(86, 60, 36), pose, 1.0f);
    for (float x : {-0.22f, 0.22f}) p.FillCircle({x, 0.1f}, 0.1f, dark);
    p.FillRect({-0.32f, 0.14f, 0.64f, 0.08f}, wood);
    p.Line({0.0f, 0.2f}, {0.0f, 0.42f}, 0.05f, wood);
    float arm = 20.0f;
    // The arm goes from 20 to -10 degrees in the first half, which lowers the bucket, then rises
    // to 100 by progress 0.75 and stays there. At 0.6 it has reached -10 + 110 x 0.4 = 34.
    if (pose.clip == "attack") arm = pose.progress < 0.5f ? 20.0f - 30.0f * pose.progress * 2.0f : -10.0f + 110.0f * std::min(1.0f, (pose.progress - 0.5f) * 4.0f);
    const Vec2 pivot{0.0f, 0.4f};
    // The bucket end starts from the left of the pivot, and the angle is negated so that a larger
    // arm value lifts it.
    const Vec2 end = pivot + Rotated({-0.4f, 0.0f}, -arm);
    p.Line(pivot + Rotated({0.15f, 0.0f}, -arm), end, 0.05f, wood);
    p.FillPie(end, 0.08f, 180.0f, 180.0f, dark);
    // The stone is left out after progress 0.6, while the arm is still on its way up.
    if (!(pose.clip == "attack" && pose.progress > 0.6f)) p.FillCircle(end + Vec2{0.0f, 0.05f}, 0.06f, Tone(Color::FromRgb8(128, 124, 118), pose, 1.0f));
    Style crew = st;
    crew.weapon = Weapon::Hammer;
    DrawHumanoid(p, crew, pose, {0.38f, 0.0f}, 0.72f, true);
}

// The single entry for drawing any figure, used by both the cached closures and the portraits. The
// shadow comes first in each case so that the figure is painted over it.
void DrawStyle(Painter& p, const Style& st, const Pose& pose) {
    switch (st.body) {
        case Body::Foot:
            // The humanoid's measures belong to a height of 0.78, so that height gives scale 1,
            // and a boss of 1.3 gives about 1.67. The shadow grows by the same factor.
            Shadow(p, 0.24f * st.height / 0.78f);
            DrawHumanoid(p, st, pose, {0.0f, 0.0f}, st.height / 0.78f, true);
            break;
        case Body::Rider:
            Shadow(p, 0.36f);
            // The horse goes first so that the rider covers its back. The rider's base at 0.2 puts
            // the hips at 0.2 + 0.78 x 0.9 x 0.36 = 0.45, within the saddle cloth between 0.40 and
            // 0.46. The legs are left out.
            DrawHorse(p, st, pose);
            DrawHumanoid(p, st, pose, {-0.02f, 0.2f}, 0.9f, false);
            break;
        case Body::Wolf:
            Shadow(p, 0.3f);
            DrawWolf(p, st, pose);
            break;
        case Body::Ballista:
            Shadow(p, 0.4f);
            DrawBallista(p, st, pose);
            break;
        case Body::Catapult:
            Shadow(p, 0.42f);
            DrawCatapult(p, st, pose);
            break;
    }
}

/// The local rectangle a figure of this style may paint into, weapon swings included.
Rect FigureBounds(const Style& st) {
    // The rectangle depends on the style alone, not on the pose, so one size serves all the steps
    // of a figure. It has to cover the widest pose: a longer weapon or a larger lunge calls for a
    // new check here.
    switch (st.body) {
        case Body::Foot: {
            // The same scale as in DrawStyle, so the side margins grow with the figure. At height
            // 0.78 the box reaches from -0.9 to 0.9 across and from -0.25 to 1.43 upwards.
            const float s = st.height / 0.78f;
            return {-0.9f * s, -0.25f * s, 1.8f * s, st.height + 0.9f * s};
        }
        case Body::Rider: return {-1.0f, -0.25f, 2.0f, 2.1f};
        case Body::Wolf: return {-0.6f, -0.2f, 1.2f, 0.9f};
        case Body::Ballista:
        case Body::Catapult: return {-1.0f, -0.25f, 2.0f, 1.6f};
    }
    // Reached only by a value outside the enum, since each named body returns above.
    return {-1.0f, -0.5f, 2.0f, 2.5f};
}

/// `look` names the style (the same for every figure of one kind), so the figures of a
/// kind share the pictures of their poses.
FigurePaint Painted(Style st, uint64_t look) {
    const Rect bounds = FigureBounds(st);
    // Style, look and bounds are captured by value, because the closure lives on after this
    // function has returned.
    return [st, look, bounds](Painter& p, const engine::FigureRenderer& fr) {
        const PoseOnStep read = ReadPose(fr);
        // The key must cover everything that changes the picture: the look stands for the style,
        // and clip, step and flash stand for the pose. A new input to the drawing that is not
        // mixed in here would show a stale picture. std::hash is only consistent within one run of
        // the program, so the key is not fit for saving.
        uint64_t key = engine::HashMix(look, std::hash<std::string>{}(read.pose.clip));
        key = engine::HashMix(key, static_cast<uint64_t>(read.step));
        key = engine::HashMix(key, static_cast<uint64_t>(read.flashStep));
        p.DrawCached(key, bounds, [&](Painter& q) { DrawStyle(q, st, read.pose); });
    };
}

/// Looks of the three families of figures.
enum class Family : uint64_t { Army = 1, Enemy = 2, Hero = 3 };
// The family is part of the seed, so an army type and an enemy type with the same number get
// different looks. The heal and stun marks below start their keys from constants of their own.
uint64_t LookOf(Family family, int type) {
    return engine::HashMix(0x57a9e5ULL + static_cast<uint64_t>(family), static_cast<uint64_t>(type));
}

// Palettes: the army wears blue and silver, the enemy red, black and bone.
const Color kArmyBlue = Color::FromRgb8(58, 104, 196), kArmyGold = Color::FromRgb8(236, 196, 72),
            kSilver = Color::FromRgb8(196, 204, 216), kSkin = Color::FromRgb8(240, 196, 160),
            kEnemyRed = Color::FromRgb8(176, 48, 44), kEnemyDark = Color::FromRgb8(58, 44, 52),
            kOrcSkin = Color::FromRgb8(138, 170, 96), kIron = Color::FromRgb8(120, 122, 130);

// Starts from the common army palette and changes only what sets a type apart. Types without a
// case keep the plain look: a helmeted swordsman on foot without a shield.
Style ArmyStyle(ArmyType type) {
    Style s{kArmyBlue, kArmyGold, kSkin, kSilver};
    switch (type) {
        case ArmyType::Swordman: s.weapon = Weapon::Sword; s.shield = true; break;
        case ArmyType::Archer: s.weapon = Weapon::Bow; s.helmet = false; s.hood = true; s.cloth = Color::FromRgb8(64, 130, 84); break;
        case ArmyType::Horseman: s.weapon = Weapon::Spear; s.body = Body::Rider; break;
        case ArmyType::Mage: s.weapon = Weapon::Staff; s.helmet = false; s.hood = true; s.cloth = Color::FromRgb8(96, 72, 176); s.trim = Color::FromRgb8(140, 220, 255); break;
        case ArmyType::Crossbowman: s.weapon = Weapon::Crossbow; s.cloth = Color::FromRgb8(76, 92, 140); break;
        case ArmyType::Pikemen: s.weapon = Weapon::Spear; s.shield = true; s.cloth = Color::FromRgb8(44, 84, 160); break;
        case ArmyType::Ballista: s.body = Body::Ballista; s.helmet = false; break;
        case ArmyType::Catapult: s.body = Body::Catapult; s.helmet = false; break;
        case ArmyType::IllusionGareth: s.weapon = Weapon::GreatSword; s.cloth = Color::FromRgb8(120, 200, 255); s.metal = Color::FromRgb8(210, 240, 255); s.ghost = 0.6f; s.cape = true; break;
        default: break;
    }
    return s;
}

// Works like ArmyStyle with the enemy palette. Bosses differ mainly by height, which also enlarges
// their weapon and shadow through the scale in DrawStyle.
Style EnemyStyle(EnemiesType type) {
    Style s{kEnemyRed, kEnemyDark, kOrcSkin, kIron};
    switch (type) {
        case EnemiesType::Swordman: s.weapon = Weapon::Sword; break;
        case EnemiesType::Archer: s.weapon = Weapon::Bow; s.helmet = false; s.hood = true; s.cloth = Color::FromRgb8(120, 70, 48); break;
        case EnemiesType::Mage: s.weapon = Weapon::Staff; s.helmet = false; s.hood = true; s.cloth = Color::FromRgb8(80, 30, 90); s.trim = Color::FromRgb8(200, 80, 240); break;
        case EnemiesType::Swordman2: s.weapon = Weapon::Axe; s.shield = true; s.cloth = Color::FromRgb8(130, 30, 36); s.horns = true; s.height = 0.86f; break;
        case EnemiesType::Wolf: s.body = Body::Wolf; s.cloth = Color::FromRgb8(110, 106, 112); break;
        case EnemiesType::Boss1: s.weapon = Weapon::GreatSword; s.height = 1.3f; s.horns = true; s.cape = true; break;
        case EnemiesType::Boss2: s.weapon = Weapon::Hammer; s.height = 1.4f; s.cloth = Color::FromRgb8(90, 70, 60); s.skin = Color::FromRgb8(150, 120, 100); s.horns = true; break;
        case EnemiesType::Boss3: s.weapon = Weapon::Staff; s.height = 1.3f; s.helmet = false; s.crown = true; s.cape = true; s.cloth = Color::FromRgb8(40, 30, 60); s.trim = Color::FromRgb8(120, 255, 140); break;
        case EnemiesType::Boss4: s.weapon = Weapon::Axe; s.height = 1.45f; s.cloth = Color::FromRgb8(150, 20, 20); s.skin = Color::FromRgb8(200, 90, 70); s.horns = true; s.cape = true; break;
        case EnemiesType::Boss5: s.weapon = Weapon::GreatSword; s.height = 1.5f; s.crown = true; s.cape = true; s.cloth = Color::FromRgb8(20, 20, 24); s.trim = Color::FromRgb8(255, 120, 40); break;
        default: break;
    }
    return s;
}

// Heroes are taller than soldiers and wear a cape by default. Any index other than 0, 1 or 2 gets
// the last look, so a wrong index still draws a figure.
Style HeroStyle(int hero) {
    Style s{Color::FromRgb8(214, 222, 236), kArmyGold, kSkin, kSilver};
    s.height = 0.92f;
    s.cape = true;
    switch (hero) {
        case 0: s.weapon = Weapon::GreatSword; s.trim = Color::FromRgb8(200, 40, 48); s.shield = true; break;  // Arthur
        case 1: s.weapon = Weapon::Bow; s.helmet = false; s.cloth = Color::FromRgb8(70, 150, 90); s.trim = Color::FromRgb8(240, 220, 120); break;  // Mira
        case 2: s.weapon = Weapon::Staff; s.helmet = false; s.hood = true; s.cloth = Color::FromRgb8(240, 240, 250); s.trim = Color::FromRgb8(90, 220, 160); break;  // Eldara
        default: s.weapon = Weapon::GreatSword; s.height = 1.02f; s.cloth = Color::FromRgb8(60, 70, 100); s.trim = Color::FromRgb8(120, 200, 255); s.horns = true; break;  // Gareth
    }
    return s;
}

}  // namespace

// Gives the name of the animation set for a type, as a lower-case key. The keys are not always the
// enumerator's spelling: Pikemen becomes "pikeman". A type without a case shares the swordsman's.
std::string AnimKindOf(ArmyType type) {
    switch (type) {
        case ArmyType::Swordman: return "swordman";
        case ArmyType::Archer: return "archer";
        case ArmyType::Horseman: return "horseman";
        case ArmyType::Mage: return "mage";
        case ArmyType::Crossbowman: return "crossbowman";
        case ArmyType::Pikemen: return "pikeman";
        case ArmyType::Ballista: return "ballista";
        case ArmyType::Catapult: return "catapult";
        case ArmyType::IllusionGareth: return "illusion_gareth";
        default: return "swordman";
    }
}

// The ordinary enemies carry the prefix "e_", which keeps them apart from the army's names; bosses
// have none. Swordman has no case of its own and gets its name from the default.
std::string AnimKindOf(EnemiesType type) {
    switch (type) {
        case EnemiesType::Archer: return "e_archer";
        case EnemiesType::Mage: return "e_mage";
        case EnemiesType::Swordman2: return "e_swordman2";
        case EnemiesType::Wolf: return "e_wolf";
        case EnemiesType::Boss1: return "boss1";
        case EnemiesType::Boss2: return "boss2";
        case EnemiesType::Boss3: return "boss3";
        case EnemiesType::Boss4: return "boss4";
        case EnemiesType::Boss5: return "boss5";
        default: return "e_swordman";
    }
}

// The index is clamped before the lookup, so the array is never read out of range: -1 gives
// "arthur" and 7 gives "gareth".
std::string HeroAnimKind(int heroIndex) {
    static const char* kinds[4] = {"arthur", "mira", "eldara", "gareth"};
    return kinds[std::clamp(heroIndex, 0, 3)];
}

FigurePaint ArmyFigure(ArmyType type) { return Painted(ArmyStyle(type), LookOf(Family::Army, static_cast<int>(type))); }

// Fits a standing figure into an interface box. It calls DrawStyle directly, so no skeleton is
// needed and no picture is kept.
void PaintArmyPortrait(ArmyType type, Painter& p, Rect r) {
    constexpr float kFigureWidth = 1.1f;  // world units a rider or a machine spans
    const float height = FigureHeight(type) + 0.25f;  // with the weapon above the head
    // The smaller of the two scales wins, so the figure fits both ways. In a box of 100 by 100 a
    // swordsman gets min(86 / 1.03, 90 / 1.1) = 81.8 and is bound by the width; a rider gets 86 /
    // 1.3 = 66.2 and is bound by the height.
    const float scale = std::min(r.h * 0.86f / height, r.w * 0.9f / kFigureWidth);
    // Progress and seconds stay 0, where the bob and the flutter of the cape are 0 too, so the
    // portrait holds still.
    Pose standing;
    standing.clip = "idle";
    // Save and Restore keep the move and the scale from reaching whatever the caller paints next.
    p.Save();
    // Puts the figure's ground point at the middle of the box, a tenth of its height above the
    // lower edge. The move comes before the scale because it is given in the units of the box.
    p.Translate({r.x + r.w * 0.5f, r.y + r.h * 0.1f});
    p.Scale(scale);
    DrawStyle(p, ArmyStyle(type), standing);
    p.Restore();
}
FigurePaint EnemyFigure(EnemiesType type) {
    return Painted(EnemyStyle(type), LookOf(Family::Enemy, static_cast<int>(type)));
}
FigurePaint HeroFigure(int heroIndex) { return Painted(HeroStyle(heroIndex), LookOf(Family::Hero, heroIndex)); }

// On foot this is the style's height; a rider counts as 1.05 and both machines as 0.62.
// PaintArmyPortrait sizes its figure by it, so a change here also changes the portraits.
float FigureHeight(ArmyType type) {
    const Style s = ArmyStyle(type);
    return s.body == Body::Rider ? 1.05f : (s.body == Body::Foot ? s.height : 0.62f);
}
float FigureHeight(EnemiesType type) {
    const Style s = EnemyStyle(type);
    return s.body == Body::Wolf ? 0.55f : s.height;
}
float HeroFigureHeight(int heroIndex) { return HeroStyle(heroIndex).height; }

/// The heal and stun marks are drawn from kept pictures too, in so many steps of
/// their cycle: the heal's crosses rise over 1.25 s, the stun's stars circle the head
/// in a quarter turn of pi seconds (each star looks the same again after a quarter turn).
constexpr int kHealSteps = 15;
// With 15 steps this makes 12 pictures a second, the same rate as kPosesPerSecond.
constexpr float kHealCycle = 1.25f;  ///< seconds
constexpr int kStunSteps = 20;
constexpr float kStunCycle = kPi / 2.0f;  ///< seconds

// Gives the step, from 0 to steps - 1, that time t falls on in a repeating cycle. For t 2.8, cycle
// 1.25 and 15 steps, that is 2.24 turns, of which 0.24 x 15 = 3.6 gives step 3. The clamp catches
// a rounding that would otherwise reach the step count itself.
int StepOfCycle(float t, float cycle, int steps) {
    const float turns = t / cycle;
    return std::clamp(static_cast<int>(std::floor((turns - std::floor(turns)) * steps)), 0, steps - 1);
}

// Takes the time from the engine's clock and nothing from the figure, so all heal marks on the
// screen are on the same step and share one picture.
FigurePaint HealFx() {
    return [](Painter& p, const engine::FigureRenderer&) {
        const int step = StepOfCycle(static_cast<float>(engine::Time::time()), kHealCycle, kHealSteps);
        // The time is rebuilt from the step, so the picture depends only on what its key contains.
        const float t = kHealCycle * static_cast<float>(step) / kHealSteps;
        p.DrawCached(engine::HashMix(0x4ea1ULL, static_cast<uint64_t>(step)), {-0.4f, -0.1f, 0.8f, 1.0f}, [t](Painter& q) {
            // The glow pulses once a cycle, the crosses rise one after another.
            q.FillEllipse({0.0f, 0.05f}, {0.34f, 0.1f},
                          Color{0.4f, 1.0f, 0.5f, 0.3f + 0.1f * std::sin(t * 2.0f * kPi / kHealCycle)});
            for (int i = 0; i < 3; ++i) {
                // The three crosses are a third of a cycle apart: at t 0 they stand at phase 0,
                // 0.33 and 0.67, at heights 0.1, 0.33 and 0.57. Each fades out as its phase nears
                // 1, so its jump back to the bottom is not seen.
                const float phase = std::fmod(t / kHealCycle + i / 3.0f, 1.0f);
                const Vec2 c{-0.18f + 0.18f * i, 0.1f + phase * 0.7f};
                const Color col{0.45f, 1.0f, 0.55f, 1.0f - phase};
                q.Line(c - Vec2{0.05f, 0.0f}, c + Vec2{0.05f, 0.0f}, 0.03f, col);
                q.Line(c - Vec2{0.0f, 0.05f}, c + Vec2{0.0f, 0.05f}, 0.03f, col);
            }
        }, engine::PictureKeep::AtOnce);
    };
}

// The marks are painted around the given head height, which therefore goes into both the key and
// the bounds.
FigurePaint StunFx(float headHeight) {
    return [headHeight](Painter& p, const engine::FigureRenderer&) {
        const int step = StepOfCycle(static_cast<float>(engine::Time::time()), kStunCycle, kStunSteps);
        const float t = kStunCycle * static_cast<float>(step) / kStunSteps;
        uint64_t key = engine::HashMix(0x57a2ULL, static_cast<uint64_t>(step));
        // The exact bits of the height are mixed in, so figures of different heights do not get
        // each other's picture.
        key = engine::HashMix(key, std::bit_cast<uint32_t>(headHeight));
        p.DrawCached(key, {-0.3f, headHeight - 0.1f, 0.6f, 0.32f}, [t, headHeight](Painter& q) {
            for (int i = 0; i < 3; ++i) {
                // The factor 4 turns the cycle of pi / 2 seconds into exactly one full circle, so
                // the last step leads back into the first. A factor that is not a whole number
                // would make the ring jump, unless it brought the three evenly spaced stars onto
                // each other's places.
                const float ang = t * 4.0f + i * 2.0f * kPi / 3.0f;
                const Vec2 c{0.18f * std::cos(ang), headHeight + 0.06f + 0.05f * std::sin(ang)};
                std::array<Vec2, 8> star;
                for (int k = 0; k < 8; ++k) {
                    // Even corners lie at 0.05 and odd ones at 0.02, which makes a star with four
                    // points. Adding t spins it by a quarter turn per cycle, after which the
                    // points fall on each other again.
                    const float r = k % 2 ? 0.02f : 0.05f, a = k * kPi / 4.0f + t;
                    star[static_cast<size_t>(k)] = c + Vec2{r * std::cos(a), r * std::sin(a)};
                }
                q.FillPolygon(star, Color::FromRgb8(255, 226, 80));
            }
        }, engine::PictureKeep::AtOnce);
    };
}

}  // namespace scene
