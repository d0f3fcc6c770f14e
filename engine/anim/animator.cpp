/*
 * Plays a controller's states on an object and its children. An update advances the clock, then
 * either enters the state of the first transition that holds or samples the current clip onto its
 * targets. Entering a state samples at once, so its first pose does not wait for the next update.
 * The current state is a pointer into the controller's own list, so that list must not change
 * while it plays.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("speed", &Animator::speed).op("Play", &Animator::play_named);
}

namespace {

Vec4 sample_track(const AnimationClip::Track& t, float time, bool hold) {
    const auto& k = t.keys;
    if (k.empty()) return Vec4(0);
    if (time <= k.front().time) return k.front().value;
    if (time >= k.back().time) return k.back().value;
    // The first key later than `time`; the two returns above ensure it has a key before it. With
    // keys of 0 at 1 s and 10 at 3 s, time 1.5 gives f = 0.25 and the value 2.5.
    auto hi = std::upper_bound(k.begin(), k.end(), time,
                               [](float x, const AnimationClip::Key& key) { return x < key.time; });
    auto lo = hi - 1;
    if (hold) return lo->value;
    const float span = hi->time - lo->time;
    const float f = span > 0 ? (time - lo->time) / span : 1;
    return lo->value + (hi->value - lo->value) * f;
}

}  // namespace

void Animator::play_named(std::string name) {
    play(name);
}

void Animator::play(std::string_view name) {
    const AnimatorController::State* s = controller ? controller->state(name) : nullptr;
    if (!s) {
        world().log().error(fmt::format("{}: the animator has no state \"{}\"", object().path(),
                                        std::string(name)));
        return;
    }
    // Set before entering, or the next update would take the controller for a new one and restart
    // at its default state.
    bound_controller_ = controller;
    enter(*s);
}

void Animator::set_bool(std::string_view name, bool v) {
    for (auto& [n, value] : params_)
        if (n == name) {
            value = v;
            return;
        }
    params_.emplace_back(std::string(name), v);
}

bool Animator::get_bool(std::string_view name) const {
    // A value given through set_bool hides the controller's starting value; an unknown name reads
    // as false.
    for (const auto& [n, value] : params_)
        if (n == name) return value;
    if (controller)
        for (const auto& p : controller->parameters)
            if (p.name == name) return p.value;
    return false;
}

bool Animator::playing() const {
    if (!current_ || !current_->clip) return false;
    return current_->clip->loop || time_ < current_->clip->length();
}

// Restarts at the default state but keeps the parameters already set.
void Animator::on_enable() {
    bound_controller_ = controller;
    current_ = nullptr;
    state_.clear();
    if (controller && !controller->states.empty()) enter(controller->states.front());
}

void Animator::enter(const AnimatorController::State& s) {
    current_ = &s;
    state_ = s.name;
    time_ = 0;
    // Bindings match the clip's tracks by index, so a new state needs a fresh set.
    bindings_.assign(s.clip ? s.clip->tracks.size() : 0, Binding{});
    bound_for_ = id();
    sample();
}

void Animator::update() {
    if (controller != bound_controller_) on_enable();  // a new controller starts afresh
    if (!current_) return;
    const float dt = unscaled_time ? world().clock().unscaled_delta() : world().clock().delta();
    time_ += dt * speed * current_->speed;
    if (time_ < 0) time_ = 0;
    // A state just entered has already sampled itself.
    if (follow_transitions()) return;
    sample();
}

bool Animator::follow_transitions() {
    for (const auto& t : controller->transitions) {
        if (t.to == state_ || (!t.from.empty() && t.from != state_)) continue;
        bool ok = true;
        for (const auto& c : t.conditions) ok = ok && get_bool(c.parameter) == c.value;
        if (ok && t.has_exit_time) {
            const float len = current_->clip ? current_->clip->length() : 0;
            // The clock is not wrapped for loops, so an exit time of 2 on a looping 1.5 s clip
            // waits for 3 s. Without a clip the length is 0 and the wait is over at once.
            ok = time_ >= t.exit_time * len;
        }
        if (!ok) continue;
        if (const auto* next = controller->state(t.to)) {
            enter(*next);
            return true;
        }
    }
    return false;
}

Object* Animator::target_of(size_t i) {
    if (bound_for_ != id()) {  // copied from another animator: find our own targets
        bindings_.assign(bindings_.size(), Binding{});
        bound_for_ = id();
    }
    Binding& b = bindings_[i];
    if (!b.bound) {
        const std::string& path = current_->clip->tracks[i].path;
        b.target = path.empty() ? &object() : object().find_child(path);
        // Set even when no child was found, so the search runs once per entry; a child added later
        // is picked up when a state is next entered.
        b.bound = true;
    }
    return b.target.get();
}

void Animator::sample() {
    if (!current_ || !current_->clip) return;
    const AnimationClip& clip = *current_->clip;
    const float len = clip.length();
    float t = time_;
    // A looping 2 s clip at 5 s samples 1 s. The length check avoids a remainder by zero, which is
    // not a number.
    if (clip.loop && len > 0) t = std::fmod(t, len);
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationClip::Track& track = clip.tracks[i];
        Object* o = target_of(i);
        if (!o) continue;
        const Vec4 v = sample_track(track, t, track.property == AnimProperty::Active);
        switch (track.property) {
            case AnimProperty::LocalPosition:
                o->set_local_position(Vec3(v));
                break;
            case AnimProperty::LocalRotation:
                o->set_local_euler_angles(Vec3(v));
                break;
            case AnimProperty::LocalScale:
                o->set_local_scale(Vec3(v));
                break;
            case AnimProperty::AnchoredPosition:
                ui::rect_of(*o).set_anchored_position(Vec2(v));
                break;
            case AnimProperty::Color:
                if (auto* g = o->get<ui::Graphic>()) g->color = v;
                break;
            case AnimProperty::Alpha:
                if (auto* cg = o->get<ui::CanvasGroup>())
                    cg->alpha = v.x;
                else if (auto* g = o->get<ui::Graphic>())
                    g->color.a = v.x;
                break;
            case AnimProperty::Active:
                o->set_active(v.x >= 0.5f);
                break;
        }
    }
}

}  // namespace engine
