/*
 * Immediate-mode controls, drawn and hit-tested in the same call, with y counting down from the
 * top. begin() takes the frame's list, screen and pointer and makes its object current; the gui
 * functions act on that object, and outside begin and end they draw nothing. A control's rectangle
 * reaches window points through the group offset and then the matrix. Clicks rest on ids given in
 * call order and on `hot`, the pressed id, which lives on across frames, so clickable controls
 * must come in the same order from press to release.
 */
#include "engine/ui/gui.h"

#include <algorithm>

#include "engine/ui/font.h"
#include "engine/ui/gui_pass.h"

namespace engine::ui {

namespace {
ImmediateGui* g_current = nullptr;
}

ImmediateGui* ImmediateGui::current() {
    return g_current;
}

// Matrix, tint, skin and groups start afresh, so the last frame's settings do not carry over;
// `hot` is left alone because a press may span frames.
void ImmediateGui::begin(World& w, DrawList& l, Vec2 s) {
    list = &l;
    screen = s;
    matrix = gui::Matrix(1);
    tint = Color(1);
    skin = nullptr;
    groups.clear();
    next_id = 1;
    const Input& in = w.input();
    // While there are touches, the first one takes the place of the mouse; a cancelled touch
    // counts as a release.
    if (!in.touches().empty()) {
        const Touch& t = in.touches().front();
        pointer = t.position;
        pressed_now = t.phase == TouchPhase::Began;
        released_now = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        held = !released_now;
    } else {
        pointer = in.mouse_position();
        pressed_now = in.mouse_pressed(0);
        released_now = in.mouse_released(0);
        held = in.mouse_button(0);
    }
    g_current = this;
}

void ImmediateGui::end() {
    // Cleared after the controls have run, so they still see `hot` in the release frame. The
    // second test drops a press whose release was not seen.
    if (released_now || (!held && !pressed_now)) hot = 0;
    g_current = nullptr;
    list = nullptr;
}

}  // namespace engine::ui

namespace engine::gui {

namespace {

using ui::ImmediateGui;

ImmediateGui* ctx() {
    return ImmediateGui::current();
}

Vec2 offset() {
    return ctx()->groups.empty() ? Vec2(0) : ctx()->groups.back().offset;
}
int clip() {
    return ctx()->groups.empty() ? -1 : ctx()->groups.back().clip;
}

// The group offset goes in before the matrix, so a group's contents turn and scale with it.
Vec2 to_window(Vec2 p) {
    const Vec3 v = ctx()->matrix * Vec3(p + offset(), 1);
    return {v.x, v.y};
}

// The clip rect is in window points and is tested as such; the control's rectangle is tested in
// group coordinates, through the inverse matrix and minus the offset. The matrix therefore has to
// be invertible.
bool pointer_inside(const Rect& r) {
    const Vec3 local = glm::inverse(ctx()->matrix) * Vec3(ctx()->pointer, 1);
    if (const int c = clip(); c >= 0) {
        const ui::ClipRect& cr = ctx()->list->clips[c];
        const Vec2 p = ctx()->pointer;
        if (p.x < cr.min.x || p.y < cr.min.y || p.x > cr.max.x || p.y > cr.max.y) return false;
    }
    return r.contains(Vec2(local) - offset());
}

// y points down here, so r.min() is the top-left corner and v needs no flip. The tint multiplies
// text and images alike, alpha included.
void quad(const Rect& r, Vec4 uv, Color c, ui::QuadSource src, const render::Texture* tex) {
    ui::DrawQuad q;
    q.pos[0] = to_window(r.min());
    q.pos[1] = to_window({r.x + r.width, r.y});
    q.pos[2] = to_window(r.max());
    q.pos[3] = to_window({r.x, r.y + r.height});
    q.uv[0] = {uv.x, uv.y};
    q.uv[1] = {uv.z, uv.y};
    q.uv[2] = {uv.z, uv.w};
    q.uv[3] = {uv.x, uv.w};
    q.color = c * ctx()->tint;
    q.source = src;
    q.texture = tex;
    q.clip = clip();
    ctx()->list->quads.push_back(q);
}

void texture_quad(const Rect& r, const ui::TextureRef& t, Color c) {
    quad(r, {0, 0, 1, 1}, c, t ? ui::QuadSource::Texture : ui::QuadSource::White, t.get());
}

void text(const Rect& r, const std::string& s, const GuiStyle& style, Color c) {
    if (s.empty() || r.width <= 0) return;
    ui::TextStyle ts;
    ts.size = static_cast<float>(style.font_size);
    ts.anchor = style.alignment;
    ts.wrap = style.wrap;
    ts.clip_lines = false;
    ui::TextLayout& l = ctx()->scratch;
    ui::layout_text(s, r.size(), ts, l);
    for (const ui::PlacedGlyph& g : l.glyphs) {
        // Atlas pixels: the UI normalises them once the frame's list is complete.
        const Rect gr = Rect::from_min_max(r.min() + g.min, r.min() + g.max);
        quad(gr, {g.atlas_x, g.atlas_y, g.atlas_x + g.width, g.atlas_y + g.height}, c,
             ui::QuadSource::GlyphAtlas, nullptr);
    }
}

const StyleState& state_of(const GuiStyle& s, bool on, bool hover, bool active) {
    if (on) return active ? s.on_active : hover ? s.on_hover : s.on_normal;
    return active ? s.active : hover ? s.hover : s.normal;
}

void draw_styled(const Rect& r, const Content& c, const GuiStyle& style, bool on, bool hover,
                 bool active) {
    const StyleState& st = state_of(style, on, hover, active);
    if (st.background) texture_quad(r, st.background, st.background_color);
    Rect inner{r.x + style.padding.left, r.y + style.padding.top,
               r.width - style.padding.left - style.padding.right,
               r.height - style.padding.top - style.padding.bottom};
    if (c.image && c.image->height() > 0 && inner.height > 0) {
        // The image keeps its aspect at the inner height, capped at the inner width: 64 × 32 in a
        // 100 × 20 space becomes 40 wide and leaves 60 for the text.
        const float w = std::min(inner.width, inner.height * c.image->width() / c.image->height());
        texture_quad({inner.x, inner.y, w, inner.height}, c.image, Color(1));
        inner.x += w;
        inner.width -= w;
    }
    text(inner, c.text, style, st.text_color);
}

const GuiStyle& none_style() {
    static const GuiStyle none{"none"};
    return none;
}

StyleState look(Color bg, Color text_color) {
    StyleState s;
    s.background = render::solid_texture("gui_skin", 2, 2, bg);
    s.text_color = text_color;
    return s;
}

}  // namespace

GuiStyle& GuiSkin::add(GuiStyle s) {
    styles.push_back(std::move(s));
    return styles.back();
}

const GuiStyle* GuiSkin::find(std::string_view n) const {
    for (const GuiStyle& s : styles)
        if (s.name == n) return &s;
    return nullptr;
}

// An unknown name gives the shared `none` style rather than an error; that one is static, so the
// reference stays valid.
const GuiStyle& GuiSkin::style(std::string_view n) const {
    const GuiStyle* s = find(n);
    return s ? *s : none_style();
}

// Built on the first call and shared from then on. The styles are passed to add() as copies, so
// each has to be complete before it is added.
SkinRef default_skin() {
    static const SkinRef skin = [] {
        auto k = std::make_shared<GuiSkin>();
        k->name = "default";
        const Color text{0.9f, 0.9f, 0.9f, 1};
        const Color dark{0.15f, 0.15f, 0.15f, 0.85f}, mid{0.35f, 0.35f, 0.35f, 1};
        const Color light{0.5f, 0.5f, 0.5f, 1}, deep{0.2f, 0.2f, 0.2f, 1};
        const Color on{0.25f, 0.55f, 0.3f, 1}, on_light{0.35f, 0.65f, 0.4f, 1};
        const RectOffset pad{6, 6, 3, 3};
        GuiStyle box{"box"};
        box.normal = box.hover = box.active = box.on_normal = box.on_hover = box.on_active =
            look(dark, text);
        box.padding = pad;
        box.alignment = ui::TextAnchor::UpperCenter;
        k->add(box);
        GuiStyle button{"button"};
        button.normal = button.on_normal = look(mid, text);
        button.hover = button.on_hover = look(light, Color(1));
        button.active = button.on_active = look(deep, Color(1));
        button.padding = pad;
        button.alignment = ui::TextAnchor::MiddleCenter;
        k->add(button);
        // The on_ looks differ from the plain ones here, as toggle() passes its value to choose
        // between the two sets.
        GuiStyle toggle{"toggle"};
        toggle.normal = look(mid, text);
        toggle.hover = look(light, Color(1));
        toggle.active = look(deep, Color(1));
        toggle.on_normal = look(on, Color(1));
        toggle.on_hover = toggle.on_active = look(on_light, Color(1));
        toggle.padding = pad;
        toggle.alignment = ui::TextAnchor::MiddleLeft;
        k->add(toggle);
        GuiStyle label{"label"};
        label.normal.text_color = label.hover.text_color = label.active.text_color = text;
        label.on_normal = label.on_hover = label.on_active = label.normal;
        label.padding = {2, 2, 2, 2};
        label.wrap = true;
        k->add(label);
        GuiStyle window{"window"};
        window.normal = window.hover = window.active = window.on_normal = window.on_hover =
            window.on_active = look(dark, text);
        window.padding = {8, 8, 20, 8};
        window.alignment = ui::TextAnchor::UpperCenter;
        k->add(window);
        GuiStyle field{"textfield"};
        field.normal = field.hover = field.active = field.on_normal = field.on_hover =
            field.on_active = look({0.05f, 0.05f, 0.05f, 1}, text);
        field.padding = {3, 3, 3, 3};
        field.alignment = ui::TextAnchor::MiddleLeft;
        k->add(field);
        return k;
    }();
    return skin;
}

// Lasts until begin() clears it; an empty ref brings back the default skin.
void set_skin(SkinRef s) {
    if (ctx()) ctx()->skin = std::move(s);
}

const GuiSkin& skin() {
    if (ctx() && ctx()->skin) return *ctx()->skin;
    return *default_skin();
}

Matrix matrix() {
    return ctx() ? ctx()->matrix : Matrix(1);
}
void set_matrix(const Matrix& m) {
    if (ctx()) ctx()->matrix = m;
}

// Applied after the current matrix, so the pivot is a point in the space that matrix maps to. From
// the identity, 90 degrees about (100, 100) takes (150, 100) to (100, 150). Quads already emitted
// do not move, as their corners were transformed then.
void rotate_around_pivot(float degrees, Vec2 pivot) {
    if (!ctx()) return;
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    // y points down, so a positive angle turns clockwise on screen.
    pivot += offset();  // a pivot inside a group is relative to it
    const Matrix to(1, 0, 0, 0, 1, 0, -pivot.x, -pivot.y, 1);
    const Matrix rot(c, s, 0, -s, c, 0, 0, 0, 1);
    const Matrix back(1, 0, 0, 0, 1, 0, pivot.x, pivot.y, 1);
    ctx()->matrix = back * rot * to * ctx()->matrix;
}

Vec2 screen_size() {
    return ctx() ? ctx()->screen : Vec2(1280, 720);
}

void set_color(Color c) {
    if (ctx()) ctx()->tint = c;
}

void draw_texture(const Rect& r, const ui::TextureRef& t) {
    if (ctx()) texture_quad(r, t, Color(1));
}

void box(const Rect& r, const Content& c, const GuiStyle& style) {
    if (ctx()) draw_styled(r, c, style, false, false, false);
}
void box(const Rect& r, const Content& c) {
    box(r, c, skin().style("box"));
}

void label(const Rect& r, const Content& c, const GuiStyle& style) {
    box(r, c, style);
}
void label(const Rect& r, const Content& c) {
    label(r, c, skin().style("label"));
}

namespace {
/// One clickable control: true in the frame it is clicked.
bool clickable(const Rect& r, bool& hover, bool& active) {
    ImmediateGui& g = *ctx();
    // An id is used up wherever the pointer is, so the numbering does not depend on the input.
    const int id = g.next_id++;
    hover = pointer_inside(r);
    // With overlapping controls the later call overwrites `hot`, so the one drawn on top keeps the
    // press.
    if (g.pressed_now && hover) g.hot = id;
    // Hover is not required: a pressed control keeps its active look when the pointer slides off,
    // but letting go there is no click.
    active = g.hot == id && g.held;
    return g.released_now && g.hot == id && hover;
}
}  // namespace

bool button(const Rect& r, const Content& c, const GuiStyle& style) {
    if (!ctx()) return false;
    bool hover = false, active = false;
    const bool clicked = clickable(r, hover, active);
    draw_styled(r, c, style, false, hover, active);
    return clicked;
}
bool button(const Rect& r, const Content& c) {
    return button(r, c, skin().style("button"));
}

bool toggle(const Rect& r, bool value, const Content& c, const GuiStyle& style) {
    if (!ctx()) return value;
    bool hover = false, active = false;
    // Flipped before drawing, so the new state shows in the same frame. The caller has to store
    // the returned value.
    if (clickable(r, hover, active)) value = !value;
    draw_styled(r, c, style, value, hover, active);
    return value;
}
bool toggle(const Rect& r, bool value, const Content& c) {
    return toggle(r, value, c, skin().style("toggle"));
}

void begin_group(const Rect& r, const Content& c, const GuiStyle& style) {
    if (!ctx()) return;
    // Drawn before the group is pushed, so the background uses the outer offset and clip.
    draw_styled(r, c, style, false, false, false);
    // Clips are upright boxes, so a rotated group gets the bounds of its four corners: 100 × 100
    // turned by 45 degrees clips to about 141 × 141.
    Vec2 lo{1e30f}, hi{-1e30f};
    for (Vec2 p : {r.min(), Vec2(r.x + r.width, r.y), r.max(), Vec2(r.x, r.y + r.height)}) {
        lo = glm::min(lo, to_window(p));
        hi = glm::max(hi, to_window(p));
    }
    auto& clips = ctx()->list->clips;
    if (const int parent = clip(); parent >= 0) {
        lo = glm::max(lo, clips[parent].min);
        // Keeps `hi` at or above `lo`: a child at 120..200 in a parent at 0..100 gives 120..120,
        // which is empty rather than inside out.
        hi = glm::max(glm::min(hi, clips[parent].max), lo);
    }
    clips.push_back({lo, hi});
    // offset() is still the parent's here, so nested offsets add up.
    ctx()->groups.push_back({offset() + r.min(), static_cast<int>(clips.size()) - 1});
}
void begin_group(const Rect& r, const Content& c) {
    begin_group(r, c, none_style());
}

void end_group() {
    // The clip rect stays in the list because quads refer to it by index. An extra end_group does
    // nothing.
    if (ctx() && !ctx()->groups.empty()) ctx()->groups.pop_back();
}

}  // namespace engine::gui
