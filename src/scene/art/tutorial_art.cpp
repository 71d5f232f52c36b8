/*
 * Paints the pointing hand, highlight frame, switch and arrows from plain shapes and files them in
 * the sprite registry by name. RegisterTutorialArt is the entry point: it wraps each painter in a
 * function taking the painter, the rectangle and the image's colour. Shapes are placed by
 * fractions of the rectangle with y growing upward, so the art scales with its element. The hand
 * and the frame answer to the image's colour, while switches and arrows keep their own.
 */
#include "scene/art/tutorial_art.h"

#include <algorithm>

#include "engine/render/painter.h"
#include "engine/render/sprite_registry.h"
#include "scene/art/art_geometry.h"

namespace scene {
namespace tutorial_art {

using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::SpriteRegistry;
using engine::Vec2;
using art::At;
using art::Sub;

const Color kSkin = Color::FromRgb8(255, 226, 196);
const Color kSkinShade = Color::FromRgb8(226, 178, 140);
const Color kInk = Color::FromRgb8(40, 28, 22);

// The colour parameter is unnamed because the registered wrapper has already multiplied it into
// the painter. Later shapes cover earlier ones, so the order of the calls is part of the drawing.
void PaintHand(Painter& p, Rect r, Color) {
    const float line = std::max(2.0f, r.w * 0.035f);
    // The index finger points up to the upper-left corner; the others curl into the palm.
    const Rect finger = Sub(r, 0.03f, 0.48f, 0.19f, 0.50f);
    const Rect palm = Sub(r, 0.03f, 0.05f, 0.72f, 0.52f);
    p.FillRoundedRect(palm, palm.w * 0.22f, kSkin);
    p.StrokeRoundedRect(palm, palm.w * 0.22f, line, kInk);
    // The knuckles start at 0.22, 0.39 and 0.56 of the width, so the last ends at 0.73, just
    // inside the palm's right edge at 0.75.
    for (int i = 0; i < 3; ++i) {
        const Rect knuckle = Sub(r, 0.22f + 0.17f * static_cast<float>(i), 0.38f, 0.17f, 0.24f);
        p.FillRoundedRect(knuckle, knuckle.w * 0.45f, kSkinShade);
        p.StrokeRoundedRect(knuckle, knuckle.w * 0.45f, line, kInk);
    }
    // The finger comes after the palm so that its fill hides the palm's outline where they
    // overlap, from 0.48 to 0.57 of the height.
    p.FillRoundedRect(finger, finger.w * 0.5f, kSkin);
    p.StrokeRoundedRect(finger, finger.w * 0.5f, line, kInk);
    // The cuff.
    p.FillRoundedRect(Sub(r, 0.55f, 0.0f, 0.42f, 0.22f), r.w * 0.05f, Color::FromRgb8(70, 110, 190));
}

// Uses the tint directly, and the white inner line takes its alpha from it, so both lines fade
// together. A 100 by 200 rectangle gets a line of 6 and a corner radius of 16.
void PaintFrame(Painter& p, Rect r, Color tint) {
    const float w = std::max(4.0f, std::min(r.w, r.h) * 0.06f);
    const float rad = std::min(r.w, r.h) * 0.16f;
    p.StrokeRoundedRect(r, rad, w, tint);
    p.StrokeRoundedRect(Sub(r, 0.02f, 0.02f, 0.96f, 0.96f), rad, w * 0.35f, Color{1, 1, 1, 0.6f * tint.a});
}

void PaintSwitch(Painter& p, Rect r, bool on) {
    const float rad = r.h * 0.5f;
    p.FillRoundedRect(r, rad, on ? Color::FromRgb8(62, 155, 79) : Color::FromRgb8(90, 96, 108));
    p.StrokeRoundedRect(r, rad, std::max(2.0f, r.h * 0.05f), Color{0, 0, 0, 0.35f});
    const float knob = r.h * 0.4f;
    // The knob's centre sits one end radius in from the side. In a 100 by 40 switch that is x 80
    // when on and x 20 when off, and the knob of radius 16 leaves a rim of 4.
    const Vec2 c = on ? At(r, 1.0f, 0.5f) - Vec2{rad, 0} : At(r, 0.0f, 0.5f) + Vec2{rad, 0};
    p.FillCircle(c, knob, Color::FromRgb8(244, 241, 234));
}

void PaintArrow(Painter& p, Rect r, bool left, bool enabled) {
    const Color c = enabled ? Color::FromRgb8(236, 184, 72) : Color::FromRgb8(96, 100, 110);
    const Vec2 tip = left ? At(r, 0.15f, 0.5f) : At(r, 0.85f, 0.5f);
    const Vec2 a = left ? At(r, 0.8f, 0.9f) : At(r, 0.2f, 0.9f);
    const Vec2 b = left ? At(r, 0.8f, 0.1f) : At(r, 0.2f, 0.1f);
    const Vec2 tri[] = {tip, a, b};
    p.FillPolygon(tri, c);
}

void Register(const char* name, std::function<void(Painter&, Rect, Color)> paint) {
    SpriteRegistry::Register(name, std::move(paint));
}

}  // namespace tutorial_art
using namespace tutorial_art;

void RegisterTutorialArt() {
    // One name stands for the whole set, so a repeated call returns here. If the hand's sprite is
    // renamed, this test must follow.
    if (SpriteRegistry::Has("tut/hand")) return;
    Register("tut/hand", [](Painter& p, Rect r, Color t) {
        p.Save();
        p.MultiplyTint(t);
        PaintHand(p, r, t);
        p.Restore();
    });
    Register("tut/frame", PaintFrame);
    Register("ui/switch_off", [](Painter& p, Rect r, Color) { PaintSwitch(p, r, false); });
    Register("ui/switch_on", [](Painter& p, Rect r, Color) { PaintSwitch(p, r, true); });
    Register("ui/arrow_left_off", [](Painter& p, Rect r, Color) { PaintArrow(p, r, true, false); });
    Register("ui/arrow_left", [](Painter& p, Rect r, Color) { PaintArrow(p, r, true, true); });
    Register("ui/arrow_right_off", [](Painter& p, Rect r, Color) { PaintArrow(p, r, false, false); });
    Register("ui/arrow_right", [](Painter& p, Rect r, Color) { PaintArrow(p, r, false, true); });
}

}  // namespace scene
