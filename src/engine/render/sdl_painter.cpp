#include "engine/render/sdl_painter.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <SDL_image.h>

namespace engine {

SDL_Color ToSdlColor(Color c) {
    auto to8 = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

SdlPainter::SdlPainter(SDL_Renderer* renderer, bool keepPictures, TargetPixels pixels)
    : renderer_(renderer), glyphs_(std::make_unique<GlyphCache>(renderer)) {
    SDL_SetRenderDrawBlendMode(renderer_, blendMode_);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software_ && pixels) {
        pixels_ = std::move(pixels);
        if (SDL_Surface* s = pixels_(); DirectDrawable(s)) direct_ = s;
        else pixels_ = {};  // another pixel format: SDL converts it
    }
    if (keepPictures) pictures_ = std::make_unique<PictureCache>(renderer, PictureCache::kDefaultBudget, direct_ != nullptr);
}

SdlPainter::~SdlPainter() {
    pictures_.reset();
    for (auto& [path, texture] : images_)
        if (texture) SDL_DestroyTexture(texture);
}

Vec2 SdlPainter::targetSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlPainter::Clear(Color color) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    queued_ = true;
    NewFrame();
}

void SdlPainter::NewFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipPixels_ = SDL_Rect{0, 0, 1 << 20, 1 << 20};
    if (pixels_) {
        SDL_Surface* s = pixels_();
        direct_ = DirectDrawable(s) ? s : nullptr;
    }
    ClearCounts();
    if (pictures_) pictures_->EndFrame();
}

namespace {

/// `s` to about a thousandth of itself, so that a scale read back from a rotated map
/// names the same picture from frame to frame.
float RoundScale(float s) {
    int e = 0;
    const float m = std::frexp(s, &e);
    return std::ldexp(std::nearbyint(m * 1024.0f) / 1024.0f, e);
}

}  // namespace

bool SdlPainter::PictureState(uint64_t& key, Affine2& linear, bool rotated) const {
    const Affine2& m = transform();
    if (!pictures_ || convexClipped()) return false;
    if (m.b == 0.0f && m.c == 0.0f) {
        if (m.a == 0.0f || m.d == 0.0f) return false;
        // The same content at another scale or mirroring is another picture.
        key = HashMix(key, std::bit_cast<uint32_t>(m.a));
        key = HashMix(key, std::bit_cast<uint32_t>(m.d));
        linear = {m.a, 0.0f, 0.0f, m.d, 0.0f, 0.0f};
    } else {
        if (!rotated) return false;
        // A turn after a scale along the local axes: the first column gives the angle
        // and the first scale, the second column the second scale; anything skewed is
        // drawn directly.
        const float angle = std::atan2(m.b, m.a), cs = std::cos(angle), sn = std::sin(angle);
        const float sx = std::hypot(m.a, m.b), sy = -sn * m.c + cs * m.d, skew = cs * m.c + sn * m.d;
        if (sx == 0.0f || sy == 0.0f || std::fabs(skew) > 1e-3f * std::max(sx, std::fabs(sy))) return false;
        constexpr float kStep = 360.0f * kDegToRad / static_cast<float>(kRotationSteps);
        const long step = std::lround(angle / kStep);
        const int turn = static_cast<int>(((step % kRotationSteps) + kRotationSteps) % kRotationSteps);
        const float qa = static_cast<float>(turn) * kStep, qc = std::cos(qa), qs = std::sin(qa);
        const float qx = RoundScale(sx), qy = RoundScale(sy);
        key = HashMix(key, 0x7e57a9ULL + static_cast<uint64_t>(turn));
        key = HashMix(key, std::bit_cast<uint32_t>(qx));
        key = HashMix(key, std::bit_cast<uint32_t>(qy));
        linear = {qc * qx, qs * qx, -qs * qy, qc * qy, 0.0f, 0.0f};
    }
    const SDL_Color tint = ToSdlColor(this->tint());
    key = HashMix(key, (uint64_t{tint.r} << 24) | (uint64_t{tint.g} << 16) | (uint64_t{tint.b} << 8) | tint.a);
    key = HashMix(key, static_cast<uint64_t>(std::lround(alpha() * 255.0f)));
    return true;
}

void SdlPainter::CopyPicture(const PictureCache::Picture& picture, const Affine2& m) {
    CountPicture();
    pictures_->CountDrawn();
    // The local origin on the nearest pixel corner, as it lay when the picture was painted.
    const SDL_Rect to{static_cast<int>(std::floor(m.tx + 0.5f)) + picture.x,
                      static_cast<int>(std::floor(m.ty + 0.5f)) + picture.y, picture.w, picture.h};
    if (picture.runs) {
        FlushQueued();
        BlitRuns(*picture.runs, direct_, to.x, to.y, clipPixels_);
        return;
    }
    if (!picture.texture) return;
    SDL_RenderCopy(renderer_, picture.texture, nullptr, &to);
    queued_ = true;
}

void SdlPainter::DrawCached(uint64_t key, Rect bounds, const PicturePaint& paint, PictureKeep keep) {
    if (alpha() <= 0.0f) return;
    uint64_t full = key;
    Affine2 linear;
    if (!PictureState(full, linear, true) || (pictures_->asRuns() && !direct_)) {
        Painter::DrawCached(key, bounds, paint);
        return;
    }
    const Affine2& m = transform();
    const PictureCache::Picture* picture = pictures_->Find(full);
    // A picture is kept from its second showing on, so that what is shown only once
    // (a figure in a passing pose) costs no painting twice.
    if (!picture && (keep == PictureKeep::AtOnce || pictures_->SeenBefore(full))) {
        picture = pictures_->Record(full, bounds, linear, tint(), alpha(), paint);
        if (picture) AddPaintedInto(pictures_->lastPainted());
    }
    if (!picture) {
        Painter::DrawCached(key, bounds, paint);
        return;
    }
    CopyPicture(*picture, m);
}

void SdlPainter::DrawCachedTiles(uint64_t key, Rect bounds, const PicturePaint& paint) {
    if (alpha() <= 0.0f) return;
    uint64_t full = key;
    Affine2 linear;
    // Tiles meet only when not turned.
    if (!PictureState(full, linear, false) || (pictures_->asRuns() && !direct_)) {
        Painter::DrawCachedTiles(key, bounds, paint);
        return;
    }
    const Affine2& m = transform();
    // The part of the picture in view, in pixels from the pixel of the local origin.
    const float ox = std::floor(m.tx + 0.5f), oy = std::floor(m.ty + 0.5f);
    const Vec2 c0 = linear.Apply({bounds.x, bounds.y}), c1 = linear.Apply({bounds.x + bounds.w, bounds.y + bounds.h});
    const Vec2 size = targetSize();
    Rect view{0.0f, 0.0f, size.x, size.y};
    if (const Rect* in = clip()) view = *in;
    const float x0 = std::max(std::min(c0.x, c1.x), view.x - ox), x1 = std::min(std::max(c0.x, c1.x), view.x + view.w - ox);
    const float y0 = std::max(std::min(c0.y, c1.y), view.y - oy), y1 = std::min(std::max(c0.y, c1.y), view.y + view.h - oy);
    if (x1 <= x0 || y1 <= y0) return;
    const int i0 = static_cast<int>(std::floor(x0 / kTileSide)), i1 = static_cast<int>(std::ceil(x1 / kTileSide));
    const int j0 = static_cast<int>(std::floor(y0 / kTileSide)), j1 = static_cast<int>(std::ceil(y1 / kTileSide));
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
            const uint64_t tileKey = HashMix(HashMix(full, static_cast<uint32_t>(i)), static_cast<uint32_t>(j));
            const PictureCache::Picture* tile = pictures_->Find(tileKey);
            if (!tile)
                tile = pictures_->RecordBox(tileKey, SDL_Rect{i * kTileSide, j * kTileSide, kTileSide, kTileSide}, linear,
                                            tint(), alpha(), paint);
            if (tile) CopyPicture(*tile, m);
        }
}

void SdlPainter::SubmitTriangles(std::span<const PaintVertex> vertices, std::span<const int> indices) {
    bool opaque = Convert(vertices);
    // Opaque shapes need no blending, which the software renderer does per pixel.
    SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (mode != blendMode_) {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        blendMode_ = mode;
    }
    if (software_ && FillIfRectangle(indices)) return;
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    queued_ = true;
}

bool SdlPainter::Convert(std::span<const PaintVertex> vertices) {
    vertices_.resize(vertices.size());
    bool opaque = true;
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices_[i].position = SDL_FPoint{vertices[i].position.x, vertices[i].position.y};
        vertices_[i].color = ToSdlColor(vertices[i].color);
        vertices_[i].tex_coord = SDL_FPoint{vertices[i].uv.x, vertices[i].uv.y};
        opaque = opaque && vertices_[i].color.a == 255;
    }
    return opaque;
}

SDL_Texture* SdlPainter::ImageTexture(const std::string& path) {
    auto it = images_.find(path);
    if (it != images_.end()) return it->second;
    SDL_Texture* texture = IMG_LoadTexture(renderer_, path.c_str());
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    images_[path] = texture;  // a failure is remembered too: the file is not read every frame
    return texture;
}

bool SdlPainter::SubmitImageTriangles(const std::string& path, std::span<const PaintVertex> vertices,
                                      std::span<const int> indices) {
    SDL_Texture* texture = ImageTexture(path);
    if (!texture) return false;
    Convert(vertices);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    queued_ = true;
    return true;
}

bool SdlPainter::FillIfRectangle(std::span<const int> indices) {
    // Exactly the quad FillRect makes: corners 0..3 around, one colour, axis-aligned.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (vertices_.size() != 4 || indices.size() != 6 || !std::equal(indices.begin(), indices.end(), kQuad)) return false;
    const SDL_Vertex* q = vertices_.data();
    auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    if (!same(q[0].color, q[1].color) || !same(q[0].color, q[2].color) || !same(q[0].color, q[3].color)) return false;
    bool alongX = q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y &&
                  q[1].position.x == q[2].position.x && q[0].position.x == q[3].position.x;
    if (!alongX) return false;
    float x0 = std::min(q[0].position.x, q[1].position.x), x1 = std::max(q[0].position.x, q[1].position.x);
    float y0 = std::min(q[0].position.y, q[2].position.y), y1 = std::max(q[0].position.y, q[2].position.y);
    // The pixels the software triangle rasteriser fills for the same quad: it cuts every
    // corner down to whole pixels and fills the rows and columns from the first up to
    // (not including) the last, so a rectangle meets the triangles beside it without a
    // gap or a doubly blended seam.
    int px0 = static_cast<int>(std::floor(x0)), px1 = static_cast<int>(std::floor(x1));
    int py0 = static_cast<int>(std::floor(y0)), py1 = static_cast<int>(std::floor(y1));
    if (px1 <= px0 || py1 <= py0) return true;  // covers no whole row or column
    SDL_Rect r{px0, py0, px1 - px0, py1 - py0};
    if (direct_) {
        FlushQueued();
        FillPixels(direct_, r, q[0].color, clipPixels_);
        return true;
    }
    SDL_SetRenderDrawColor(renderer_, q[0].color.r, q[0].color.g, q[0].color.b, q[0].color.a);
    SDL_RenderFillRect(renderer_, &r);
    queued_ = true;
    return true;
}

void SdlPainter::SubmitText(const std::string& line, Vec2 topLeft, float pixelSize, Color color, bool bold,
                            std::string_view font) {
    glyphs_->Draw(line, topLeft.x, topLeft.y, pixelSize, ToSdlColor(color), bold, font);
    queued_ = true;
}

float SdlPainter::MeasureTextPixels(const std::string& line, float pixelSize, bool bold, std::string_view font) {
    return glyphs_->Measure(line, pixelSize, bold, font);
}

void SdlPainter::SubmitClip(const Rect* pixels) {
    if (!pixels) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipPixels_ = SDL_Rect{0, 0, 1 << 20, 1 << 20};
        return;
    }
    int x0 = static_cast<int>(std::floor(pixels->x)), y0 = static_cast<int>(std::floor(pixels->y));
    int x1 = static_cast<int>(std::ceil(pixels->x + pixels->w)), y1 = static_cast<int>(std::ceil(pixels->y + pixels->h));
    // An empty clip must still clip everything: SDL reads a 0-size rectangle as "none".
    SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    if (x1 <= x0 || y1 <= y0) r = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
    clipPixels_ = r;
}

}  // namespace engine
