#include "engine/render/sprite_renderer.h"

#include <bit>
#include <functional>

#include "engine/render/painter.h"
#include "engine/render/sprite_registry.h"

namespace engine {

void ApplyObjectTransform(Painter& painter, const Transform& transform) {
    Vec3 p = transform.position();
    Vec3 s = transform.lossyScale();
    painter.Translate({p.x, p.y});
    if (float r = transform.rotation(); r != 0.0f) painter.Rotate(r);
    painter.Scale(Vec2{s.x, s.y});
}

void SpriteRenderer::Draw(Painter& painter) {
    if (sprite.empty() || color.a <= 0.0f) return;
    painter.Save();
    ApplyObjectTransform(painter, transform());
    if (flipX || flipY) painter.Scale(Vec2{flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    // A sprite paints the same for the same name, box and colour: it is kept as a
    // picture (an arrow in flight is one copy per frame instead of its shapes).
    const Rect box{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    if (!SpriteRegistry::Has(sprite)) {  // the placeholder, and its warning, every frame
        painter.DrawSprite(sprite, box, color);
        painter.Restore();
        return;
    }
    uint64_t key = HashMix(0x5b71e0ULL, std::hash<std::string>{}(sprite));
    for (float v : {box.x, box.y, box.w, box.h, color.r, color.g, color.b, color.a})
        key = HashMix(key, std::bit_cast<uint32_t>(v));
    painter.DrawCached(key, box, [this, box](Painter& p) { p.DrawSprite(sprite, box, color); },
                       PictureKeep::AtOnce);
    painter.Restore();
}

void FigureRenderer::Draw(Painter& painter) {
    if (!draw || color.a <= 0.0f) return;
    painter.Save();
    ApplyObjectTransform(painter, transform());
    if (flipX) painter.Scale(Vec2{-1.0f, 1.0f});
    painter.MultiplyTint(color);
    draw(painter, *this);
    painter.Restore();
}

}  // namespace engine
