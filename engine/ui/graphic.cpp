/*
 * Turns images and raw images into coloured quads in the frame's draw list. A draw returns early
 * when nothing would be visible, picks a texture or plain white, and hands the rectangle to a
 * plain, radial or nine-part emitter. The emitters work in local units with y up;
 * DrawContext::quad then moves the corners to window space and applies group alpha and clip.
 * Texture v runs down from the top, so the emitters pair it with y in reverse.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Image::describe(TypeBuilder<Image>& t) {
    describe_graphic(t);
    t.field("fillAmount", &Image::fill_amount).field("fillClockwise", &Image::fill_clockwise);
}
void RawImage::describe(TypeBuilder<RawImage>& t) {
    describe_graphic(t);
    t.field("uvRect", &RawImage::uv_rect);
}

void Graphic::on_create() {
    rect_of(object());
}

// Flips y, as screen points count up from the bottom and window points down from the top: on a 720
// high screen, y = 700 becomes 20.
Vec2 DrawContext::to_window(Vec2 local) const {
    const Vec4 p = to_screen * Vec4(local, 0, 1);
    return {p.x, screen_height - p.y};
}

void DrawContext::quad(const Vec2 (&local)[4], const Vec2 (&uv)[4], Color color, QuadSource source,
                       const render::Texture* texture) {
    DrawQuad q;
    for (int i = 0; i < 4; ++i) {
        q.pos[i] = to_window(local[i]);
        q.uv[i] = uv[i];
    }
    q.color = color;
    q.color.a *= alpha;
    q.source = source;
    q.texture = source == QuadSource::Texture ? texture : nullptr;
    q.clip = clip;
    list.quads.push_back(q);
}

namespace {

/// Maps local points of `rect` onto a texture rectangle (u0, v0 top, u1, v1 bottom).
struct UvMap {
    Rect rect;
    Vec4 tex;
    // fy grows upward and v downward, so the v ends are swapped. In a 200 × 100 rect at the origin
    // with the whole texture, (50, 25) gives (0.25, 0.75). An empty side gives fraction 0 instead
    // of a division by zero.
    Vec2 operator()(Vec2 p) const {
        const float fx = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
        const float fy = rect.height > 0 ? (p.y - rect.y) / rect.height : 0;
        return {tex.x + (tex.z - tex.x) * fx, tex.w + (tex.y - tex.w) * fy};
    }
};

// `map` covers the whole element, so a smaller `part` shows the matching piece of the picture
// instead of squeezing it all in.
void emit_rect(DrawContext& ctx, const Rect& part, const UvMap& map, Color c, QuadSource src,
               const render::Texture* tex) {
    const Vec2 lo = part.min(), hi = part.max();
    const Vec2 p[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    const Vec2 uv[4] = {map(p[0]), map(p[1]), map(p[2]), map(p[3])};
    ctx.quad(p, uv, c, src, tex);
}

/// The point where a ray from the centre at `deg` (clockwise from up) leaves the rect.
Vec2 edge_point(const Rect& r, float deg) {
    const float a = glm::radians(deg);
    const Vec2 d{std::sin(a), std::cos(a)};
    const Vec2 h = r.size() / 2.0f;
    // The nearer edge ends the ray; a direction almost parallel to an edge pair skips that pair,
    // to avoid dividing by nearly zero. For 200 × 100 at 45 degrees the distances are about 141
    // and 71, so the point is on the top edge.
    float t = 1e9f;
    if (std::abs(d.x) > 1e-6f) t = std::min(t, h.x / std::abs(d.x));
    if (std::abs(d.y) > 1e-6f) t = std::min(t, h.y / std::abs(d.y));
    return r.center() + d * t;
}

void emit_radial(DrawContext& ctx, const Rect& r, float fill, int origin, bool clockwise,
                 const UvMap& map, Color c, QuadSource src, const render::Texture* tex) {
    static constexpr float kStart[4] = {180, 90, 0, 270};  // bottom, right, top, left
    const float a = kStart[std::clamp(origin, 0, 3)];
    const float b = a + (clockwise ? 1 : -1) * fill * 360;
    const float lo = std::min(a, b), hi = std::max(a, b);
    // Angle of the top-right corner from straight up; the other three mirror it. Corners inside
    // the sweep become extra fan points, or a slice would cut across them. A square filled 0.25
    // clockwise from the top gives 0, 45 and 90: two slices.
    const float k = glm::degrees(std::atan2(r.width, r.height));
    std::vector<float> angles{lo};
    // The sweep can lie anywhere from -360 to 630 degrees, so the corners are tried at several
    // whole turns.
    for (float turn = -360; turn <= 720; turn += 360)
        for (float corner : {k, 180 - k, 180 + k, 360 - k})
            if (corner + turn > lo && corner + turn < hi) angles.push_back(corner + turn);
    std::sort(angles.begin() + 1, angles.end());
    angles.push_back(hi);
    const Vec2 centre = r.center();
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vec2 p0 = edge_point(r, angles[i]), p1 = edge_point(r, angles[i + 1]);
        const Vec2 p[4] = {centre, p0, p1, p1};
        const Vec2 uv[4] = {map(centre), map(p0), map(p1), map(p1)};
        ctx.quad(p, uv, c, src, tex);
    }
}

/// Nine parts: the sprite's border at its own size, the edges stretched one way, the middle
/// both ways. The border is sized on screen by the smaller of the element's two screen
/// scales, so its corners stay round however the element is stretched, and shrinks as a
/// whole where the rectangle is too small for it.
void emit_sliced(DrawContext& ctx, const Rect& r, const Sprite& sprite, Color c,
                 const render::Texture& tex) {
    // The column lengths are the screen size of one local unit along x and y. With scales 2 and 1,
    // a 10 unit border becomes 5 local units across and 10 up, so it measures 10 both ways on
    // screen.
    const float sx = glm::length(Vec2(ctx.to_screen[0])), sy = glm::length(Vec2(ctx.to_screen[1]));
    const float uniform = std::min(sx, sy);
    const Vec4 units = sprite.border / std::max(sprite.pixels_per_unit, 1e-6f);
    Vec4 local{units.x * uniform / sx, units.y * uniform / sy, units.z * uniform / sx,
               units.w * uniform / sy};
    const float across = local.x + local.z, up = local.y + local.w;
    const float fit =
        std::min({1.0f, across > 0 ? r.width / across : 1.0f, up > 0 ? r.height / up : 1.0f});
    // Two 20 unit borders in a width of 30 give 0.75, so they shrink to 15 and the middle
    // vanishes. One factor for both axes keeps the corners' shape.
    local *= fit;
    const float xs[4] = {r.x, r.x + local.x, r.x + r.width - local.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + local.y, r.y + r.height - local.w, r.y + r.height};
    const Vec4 t = sprite.rect;  // u0, v0 (top), u1, v1 (bottom)
    const float tw = static_cast<float>(std::max(tex.width(), 1)),
                th = static_cast<float>(std::max(tex.height(), 1));
    // Border pixels over texture size give texture units. `fit` is left out, so a shrunken border
    // still shows its whole picture.
    const float us[4] = {t.x, t.x + sprite.border.x / tw, t.z - sprite.border.z / tw, t.z};
    const float vs[4] = {t.w, t.w - sprite.border.y / th, t.y + sprite.border.w / th, t.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            const Vec2 p[4] = {
                {xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}};
            const Vec2 uv[4] = {
                {us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}};
            ctx.quad(p, uv, c, QuadSource::Texture, &tex);
        }
}

}  // namespace

void Image::draw(DrawContext& ctx, const Rect& rect) {
    const Color c = drawn_color();
    if (c.a * ctx.alpha <= 0 || rect.width <= 0 || rect.height <= 0) return;
    const render::Texture* tex = sprite && sprite->texture ? sprite->texture.get() : nullptr;
    const QuadSource src = tex ? QuadSource::Texture : QuadSource::White;
    const UvMap map{rect, sprite ? sprite->rect : Vec4(0, 0, 1, 1)};
    const float f = std::clamp(fill_amount, 0.0f, 1.0f);
    if (type == ImageType::Sliced && tex && sprite->border != Vec4(0)) {
        emit_sliced(ctx, rect, *sprite, c, *tex);
        return;
    }
    // Sliced images without a texture or border land here too. `fill_amount` counts for Filled
    // alone, and a full one needs no special shape.
    if (type != ImageType::Filled || f >= 1) {
        emit_rect(ctx, rect, map, c, src, tex);
        return;
    }
    if (f <= 0) return;
    Rect part = rect;
    switch (fill_method) {
        case FillMethod::Horizontal:
            // A fill of 0.25 on a 200 wide rect draws 50; from the right it starts at x + 150 and
            // shows the picture's last quarter.
            part.width = rect.width * f;
            if (fill_origin == 1) part.x = rect.x + rect.width - part.width;
            emit_rect(ctx, part, map, c, src, tex);
            break;
        case FillMethod::Vertical:
            part.height = rect.height * f;
            if (fill_origin == 1) part.y = rect.y + rect.height - part.height;
            emit_rect(ctx, part, map, c, src, tex);
            break;
        case FillMethod::Radial360:
            emit_radial(ctx, rect, f, fill_origin, fill_clockwise, map, c, src, tex);
            break;
    }
}

void RawImage::draw(DrawContext& ctx, const Rect& rect) {
    const Color c = drawn_color();
    if (c.a * ctx.alpha <= 0 || rect.width <= 0 || rect.height <= 0) return;
    const render::Texture* tex = texture.get();
    // Position and size become two corners: (0.25, 0, 0.5, 1) turns into (0.25, 0, 0.75, 1).
    // Values beyond 1 are passed on as they are.
    const Vec4 t{uv_rect.x, uv_rect.y, uv_rect.x + uv_rect.z, uv_rect.y + uv_rect.w};
    emit_rect(ctx, rect, UvMap{rect, t}, c, tex ? QuadSource::Texture : QuadSource::White, tex);
}

}  // namespace engine::ui
