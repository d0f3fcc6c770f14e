/*
 * Builds a hidden panel listing the key bindings and a corner button that flips its visibility;
 * the list's text is filled by the KeyList component, not here.
 */
#include "content/cockpit/help_panel.h"

#include "content/art/cockpit_art.h"
#include "content/kit/ui_parts.h"
#include "engine/ui/build.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/settings/key_list.h"

namespace content {

namespace ui = engine::ui;

engine::Object& build_help_panel(engine::Object& canvas) {
    engine::Object& toggle = ui::add_element(canvas, "HelpButton", {96, 48});
    auto& tr = ui::rect_of(toggle);
    // Anchor and pivot share the top right corner, so the offset runs from corner to corner: the
    // button spans 16 to 112 units in from the right edge.
    tr.set_anchors({1, 1}, {1, 1});
    tr.set_pivot({1, 1});
    tr.set_anchored_position({-16, -12});
    kit::image(toggle, art::panel({0.2f, 0.45f, 0.85f, 1}));
    kit::caption(toggle, "键位", 24);

    engine::Object& panel = ui::add_element(canvas, "HelpPanel", {760, 506});
    kit::image(panel, art::panel({0.05f, 0.07f, 0.1f, 0.93f}));
    engine::Object& body = ui::add_element(panel, "text", {700, 466});
    auto* t = body.add<ui::Text>();
    t->font_size = 24;
    t->line_spacing = 1.15f;
    t->alignment = ui::TextAnchor::MiddleLeft;
    t->raycast_target = false;
    // The keys as the player bound them, written whenever the list shows.
    panel.add<game::settings::KeyList>()->text = t;
    panel.set_active(false);

    engine::Ref<engine::Object> panel_ref(&panel);
    // Each click reads the panel's own active flag instead of keeping a copy, so it still toggles
    // correctly after other code shows or hides the panel.
    toggle.add<ui::Button>()->on_click.add([panel_ref] {
        if (auto* p = panel_ref.get()) p->set_active(!p->active_self());
    });
    return panel;
}

}  // namespace content
