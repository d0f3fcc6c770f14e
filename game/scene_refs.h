#pragma once
// What the behaviours do to the objects, sounds and texts a scene wires into their fields.
// Each accepts a reference the scene left empty and then does nothing.
#include <string>

#include "engine/ui/text.h"
#include "game/names.h"

namespace game {

inline void show(const ObjRef& o, bool on) {
    if (auto* obj = o.get()) obj->set_active(on);
}
/// Shown itself (its parents may still hide it).
inline bool shown(const ObjRef& o) {
    auto* obj = o.get();
    return obj && obj->active_self();
}
inline void play(const SoundRef& s) {
    if (auto* a = s.get()) a->play();
}
inline void stop(const SoundRef& s) {
    if (auto* a = s.get()) a->stop();
}
inline bool playing(const SoundRef& s) {
    auto* a = s.get();
    return a && a->is_playing();
}
inline void set_text(const Ref<ui::Text>& t, const std::string& s) {
    if (auto* x = t.get()) x->text = s;
}

}  // namespace game
