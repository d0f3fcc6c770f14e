/*
 * Puts the words of the voice now playing on screen, or for a while a notice that there is no
 * sound device. `on_start` arms the notice and switches the preference on; `update` then picks the
 * text anew each frame and shows the band only when there is some.
 */
#include "game/cockpit/subtitles.h"

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/store/world_prefs.h"
#include "engine/ui/focus.h"
#include "game/cockpit/voice_lines.h"

namespace game {

namespace {

/// What the subtitles keep for the whole run, across scenes.
struct SubtitleRun : engine::System {
    bool told_no_device = false;
};

SubtitleRun& run(engine::World& w) {
    if (auto* r = w.system<SubtitleRun>()) return *r;
    return *w.add_system<SubtitleRun>();
}

}  // namespace

void Subtitles::describe(engine::TypeBuilder<Subtitles>& t) {
    t.field("band", &Subtitles::band)
        .field("line", &Subtitles::line)
        .field("voices", &Subtitles::voices)
        .field("notice_seconds", &Subtitles::notice_seconds)
        .op("toggle", &Subtitles::toggle);
}

bool Subtitles::on() {
    return engine::store::prefs(world()).get_int(kPref, 1) != 0;
}

void Subtitles::toggle() {
    engine::store::prefs(world()).set_int(kPref, on() ? 0 : 1);
}

void Subtitles::on_start() {
    if (!engine::audio(world()).device_missing()) return;
    SubtitleRun& r = run(world());
    if (r.told_no_device) return;
    // Kept in a world system rather than in the component, so a later scene neither repeats the
    // notice nor turns subtitles back on after the player switched them off.
    r.told_no_device = true;
    engine::store::prefs(world()).set_int(kPref, 1);
    notice_left_ = notice_seconds;
    world().log().line(kNoDeviceNotice);
}

void Subtitles::update() {
    // The notice waits while a panel covers the screen (the yard's introduction).
    if (!ui::panel_owns_keys(world()))
        notice_left_ = std::max(notice_left_ - world().clock().unscaled_delta(), 0.0f);
    // The words of the voice that began last among those speaking.
    std::string_view words;
    // With subtitles off no voice is looked at, yet the notice below can still appear.
    if (engine::Object* box = voices.get(); box && on()) {
        double latest = 0;
        for (engine::Object* o : box->children()) {
            auto* s = o->get<engine::AudioSource>();
            if (!s || !s->is_playing() || !s->clip) continue;
            const std::string_view w = voice_words(s->clip->name);
            // The shortest playing time marks the voice that began last: 0.4 s in beats 3 s in.
            // `words.empty()` lets the first candidate through, since `latest` starts at 0.
            if (!w.empty() && (words.empty() || s->time() < latest)) {
                words = w;
                latest = s->time();
            }
        }
    }
    // A speaking voice takes the line from the notice, whose time runs on meanwhile.
    if (words.empty() && notice_left_ > 0) words = kNoDeviceNotice;
    if (auto* t = line.get(); t && t->text != words) t->text = std::string(words);
    if (auto* b = band.get()) b->set_active(!words.empty());
}

}  // namespace game
