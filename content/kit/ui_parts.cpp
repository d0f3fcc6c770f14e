/*
 * Makes canvas elements and puts graphics on them; `label` and `caption` create a child stretched
 * over the parent and let `text` give it the shared settings.
 */
#include "content/kit/ui_parts.h"

namespace content::kit {

namespace ui = engine::ui;

engine::Object& placed(engine::Object& parent, const char* name, engine::Vec2 anchor,
                       engine::Vec2 pos, engine::Vec2 size) {
    engine::Object& o = ui::add_element(parent, name, size);
    auto& r = ui::rect_of(o);
    // Anchor and pivot coincide, so `pos` runs between matching points: anchor {1, 0.5} with `pos`
    // {-12, 0} leaves 12 units between the two right edges.
    r.set_anchors(anchor, anchor);
    r.set_pivot(anchor);
    r.set_anchored_position(pos);
    return o;
}

ui::Image& image(engine::Object& o, const ui::SpriteRef& s, engine::Color c) {
    auto* i = o.add<ui::Image>();
    i->sprite = s;
    i->color = c;
    if (s && s->border != engine::Vec4(0)) i->type = ui::ImageType::Sliced;
    return *i;
}

ui::Text& text(engine::Object& o, const std::string& s, int size, engine::Color c,
               ui::TextAnchor align) {
    auto* t = o.add<ui::Text>();
    t->text = s;
    t->font_size = size;
    t->color = c;
    t->alignment = align;
    t->raycast_target = false;
    t->shrink_to_fit = true;
    return *t;
}

ui::Text& label(engine::Object& parent, const char* name, const std::string& s, int size,
                engine::Color c, ui::TextAnchor align) {
    engine::Object& o = ui::add_element(parent, name);
    ui::rect_of(o).stretch();
    return text(o, s, size, c, align);
}

ui::Text& caption(engine::Object& control, const std::string& s, int size, engine::Color c) {
    engine::Object& o = ui::add_element(control, "caption");
    auto& r = ui::rect_of(o);
    r.stretch();
    // On a stretched element the size delta is added to the parent's size, so a 200 by 56 control
    // leaves 184 by 48 for the caption.
    r.set_size_delta(-2.0f * kCaptionInset);
    ui::Text& t = text(o, s, size, c);
    t.wrap = false;
    t.min_font_size = 10;
    return t;
}

}  // namespace content::kit
