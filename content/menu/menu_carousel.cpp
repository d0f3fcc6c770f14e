/*
 * Lays out one card per mode on a strip inside a viewport and connects the strip to the carousel
 * component that snaps it to a card. One table drives the whole build: a row's index sets the
 * card's place on the strip, the number its click passes on, and its slot among the carousel's
 * buttons, locks and launches. The scene walks the same table afterwards to bind the launches, so
 * the table and those lists must keep one order and one length.
 */
#include "content/menu/menu_carousel.h"

#include "content/art/cockpit_art.h"
#include "content/kit/ui_parts.h"
#include "engine/audio/clip_library.h"
#include "engine/ui/pointer.h"
#include "engine/ui/scroll_view.h"

namespace content::menu {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

namespace {

// Row order matters: row 0 is the card built enlarged, and row 3 stands at x = 3 * 300 = 900 and
// passes 3 when clicked.
constexpr ModeCard kCards[] = {
    {"SkillsButton", art::MenuMode::Skills, "技能考试", "科目二 · 场地驾驶技能", "Pu1"},
    {"RoadButton", art::MenuMode::Road, "道路驾驶考试", "科目三 · 城市道路", "Pu2"},
    {"FreeDriveButton", art::MenuMode::FreeDrive, "自由驾驶", "在城市中随意行驶", "Pu4"},
    {"ParkingButton", art::MenuMode::Parking, "停车场", "停车与倒车入库练习", "PuParking"},
    {"HighWayButton", art::MenuMode::HighWay, "高速公路", "高速行驶与超车", "Pu5"},
};

constexpr Vec2 kCardSize{250, 290};
constexpr float kStripHeight = 420;  // room for a grown card

/// A card of the strip at `x` with its lock over it; returns the card's button.
ui::Button& card(engine::Object& strip, int index, const ModeCard& c, float x,
                 engine::Object*& lock) {
    engine::Object& o = ui::add_element(strip, c.button, kCardSize);
    ui::rect_of(o).set_anchored_position({x, 0});
    auto& face = kit::image(o, art::panel({0.07f, 0.09f, 0.13f, 0.88f}));
    auto* button = o.add<ui::Button>();
    button->target_graphic = &face;

    engine::Object& frame = kit::placed(o, "PictureFrame", {0.5f, 1}, {0, -10}, {234, 150});
    kit::image(frame, art::panel({0.9f, 0.92f, 0.95f, 1})).raycast_target = false;
    engine::Object& pic = ui::add_element(frame, "Picture");
    auto& r = ui::rect_of(pic);
    r.stretch();
    // On stretched anchors the size is relative to the frame: 234 x 150 less 6 each way leaves 228
    // x 144, a border of 3 units all round.
    r.set_size_delta({-6, -6});
    kit::image(pic, art::mode_picture(c.picture)).raycast_target = false;

    engine::Object& name = kit::placed(o, "Name", {0.5f, 0}, {0, 76}, {230, 48});
    kit::text(name, c.name, 32, {1, 1, 1, 1});
    engine::Object& line = kit::placed(o, "Caption", {0.5f, 0}, {0, 42}, {230, 28});
    kit::text(line, c.caption, 18, {0.72f, 0.78f, 0.86f, 1});

    // The lock darkens the card until the progress opens it.
    lock = &ui::add_element(o, "Lock");
    // Made after the picture and the words, so it draws over them; its panel and padlock take no
    // pointers, so a press there reaches the card beneath.
    ui::rect_of(*lock).stretch();
    kit::image(*lock, art::panel({0.02f, 0.03f, 0.05f, 0.62f})).raycast_target = false;
    engine::Object& pad = kit::placed(*lock, "Padlock", {0.5f, 1}, {0, -40}, {64, 75});
    kit::image(pad, art::padlock()).raycast_target = false;
    engine::Object& why = kit::placed(*lock, "Why", {0.5f, 0}, {0, 12}, {230, 30});
    kit::text(why, "通过上一项后开放", 19, {1, 0.82f, 0.4f, 1});
    // The first card stands enlarged until another takes the centre.
    if (index == 0) o.set_local_scale(engine::Vec3(game::ScrollRectSnap_CS::kGrown));
    return *button;
}

}  // namespace

// The span views a constant array, so it stays valid for as long as the program runs.
std::span<const ModeCard> mode_cards() {
    return kCards;
}

game::ScrollRectSnap_CS& add_mode_carousel(engine::World& w, engine::Object& canvas) {
    engine::Object& full =
        kit::placed(canvas, "FullScroll", {0.5f, 0}, {0, 92}, {1280, kStripHeight});
    auto& full_rect = ui::rect_of(full);
    full_rect.set_anchors({0, 0}, {1, 0});  // the whole width of any screen
    // With the anchors at both edges this x is added to the canvas width, so the 1280 given above
    // has to become 0.
    full_rect.set_size_delta({0, kStripHeight});
    auto* snap = full.add<game::ScrollRectSnap_CS>();
    auto* click = w.create("ButtonSound", &full)->add<engine::AudioSource>();
    click->clip = engine::clips(w).get("switch_click");
    snap->ButtonSound = click;

    // The viewport takes drags anywhere across the screen's width.
    engine::Object& view = ui::add_element(full, "Viewport");
    ui::rect_of(view).stretch();
    // Fully transparent, yet unlike the marker it stays a pointer target, which is what lets a
    // drag begin between the cards.
    kit::image(view, nullptr, {0, 0, 0, 0});
    engine::Object& marker = kit::placed(view, "Center", {0.5f, 0.5f}, {0, 0}, {360, 400});
    kit::image(marker, art::panel({0.45f, 0.7f, 1, 0.12f})).raycast_target = false;
    // Only one spacing wide, while the cards run from x = 0 to 1200 and stick out of it; its width
    // says nothing about how far it may scroll.
    engine::Object& strip = ui::add_element(view, "Strip", {kCardSpacing, kStripHeight});
    auto* scroll = view.add<ui::ScrollView>();
    scroll->content = &ui::rect_of(strip);
    scroll->vertical = false;
    scroll->clamped = false;  // the snap brings the strip back to a card
    auto* drags = view.add<ui::EventTrigger>();
    drags->on(ui::PointerEventKind::BeginDrag).bind(*snap, "StartDrag");
    drags->on(ui::PointerEventKind::EndDrag).bind(*snap, "EndDrag");

    snap->panel = &ui::rect_of(strip);
    snap->center = &ui::rect_of(marker);
    snap->FullScroll = &full;
    // Sized here because the scene binds `on_launch[i]` by index and adds no slots itself.
    snap->on_launch.resize(std::size(kCards));
    for (int i = 0; i < static_cast<int>(std::size(kCards)); ++i) {
        engine::Object* lock = nullptr;
        ui::Button& b = card(strip, i, kCards[i], i * kCardSpacing, lock);
        // The bound index is the same `i` at which the button and the lock are stored below.
        b.on_click.bind(*snap, "buttonclick", engine::Value(i));
        snap->bttn.push_back(&b);
        snap->Lock.push_back(lock);
    }
    return *snap;
}

}  // namespace content::menu
