/*
 * Lays out three service controls from the kit's UI parts and gives each the game component that
 * manages it. Their texts start empty.
 */
#include "content/kit/service_controls_kit.h"

#include "content/art/cockpit_art.h"
#include "content/kit/ui_parts.h"
#include "game/ads/service_controls.h"

namespace content::kit {

namespace {

constexpr engine::Color kButton{0.16f, 0.17f, 0.21f, 0.85f};
constexpr engine::Vec2 kButtonSize{150, 44};

/// A button of the look the overlay's buttons have; its manager sets the caption.
engine::Object& service_button(engine::Object& canvas, const char* name, engine::Vec2 pos) {
    engine::Object& o = placed(canvas, name, {0, 0}, pos, kButtonSize);
    image(o, art::panel(kButton));
    caption(o, "", 24);
    return o;
}

}  // namespace

void add_service_controls(engine::Object& canvas) {
    // The EmailNum label is created before the manager is added, so the child already exists when
    // the component arrives.
    engine::Object& mail = placed(canvas, "Tavo_EmailManager", {0, 0}, {24, 8}, {420, 30});
    label(mail, "EmailNum", "", 20, {1, 1, 1, 1}, engine::ui::TextAnchor::MiddleLeft);
    mail.add<game::ads::EmailManager>();
    service_button(canvas, "Tavo_PolicyManager", {24, 44}).add<game::ads::PolicyManager>();
    // The x of 186 is the first button's 24 plus its width of 150 and a gap of 12.
    service_button(canvas, "Tavo_MoreGameManager", {186, 44}).add<game::ads::MoreGameManager>();
}

}  // namespace content::kit
