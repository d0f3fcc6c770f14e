#pragma once
// The older steering wheels, drawn with the immediate-mode GUI: one follows the mouse,
// the other one tracked finger. Their angle is positive turned to the left. And a small
// test object that flies along steered by them.
#include "engine/core/world.h"
#include "engine/ui/rect.h"
#include "engine/ui/texture.h"

namespace game {

class Direksiyon : public engine::Component {
    JIAKAO_COMPONENT(Direksiyon)
  public:
    float maksimumDonusAcisi = 500;     ///< degrees either way
    float direksiyonEbat = 256;         ///< pixels, side of the wheel's square
    engine::Vec2 deltaPivot{0};         ///< pixels from the square's centre
    float direksiyonDuzelmeHizi = 200;  ///< degrees per second back to centre
    engine::ui::TextureRef direksiyonTexture;
    float direksiyonEgim = 0;  ///< degrees, positive to the left
    bool direksiyonTutuluyor = false;
    engine::ui::Rect direksiyonKonum;  ///< GUI pixels, y down
    engine::Vec2 direksiyonMerkez{0};  ///< screen pixels, y up
    float direksiyonEskiEgim = 0;

    float EgimiAl() const { return direksiyonEgim; }
    void on_start() override;
    void update() override;
    void on_gui() override;

  protected:
    /// Turns by the pointer at `p` (screen pixels, y up) as a held wheel does.
    void follow(engine::Vec2 p);
    void return_to_centre();
    engine::Vec2 screen() const;
    /// Screen point (y up) of an input position (window pixels, y down).
    engine::Vec2 screen_point(engine::Vec2 window) const;
};

class DireksiyonAndroid : public Direksiyon {
    JIAKAO_COMPONENT(DireksiyonAndroid)
  public:
    int parmakId = -1;  ///< the finger holding the wheel
    void update() override;
};

/// The wheel's reflected fields, for `Direksiyon` and every type built on it.
template <class T>
void describe_wheel(engine::TypeBuilder<T>& t) {
    t.field("maksimumDonusAcisi", static_cast<float T::*>(&Direksiyon::maksimumDonusAcisi))
        .field("direksiyonEbat", static_cast<float T::*>(&Direksiyon::direksiyonEbat))
        .field("deltaPivot", static_cast<engine::Vec2 T::*>(&Direksiyon::deltaPivot))
        .field("direksiyonDuzelmeHizi", static_cast<float T::*>(&Direksiyon::direksiyonDuzelmeHizi))
        .field("direksiyonEgim", static_cast<float T::*>(&Direksiyon::direksiyonEgim))
        .field("direksiyonTutuluyor", static_cast<bool T::*>(&Direksiyon::direksiyonTutuluyor))
        .field("direksiyonMerkez", static_cast<engine::Vec2 T::*>(&Direksiyon::direksiyonMerkez))
        .field("direksiyonEskiEgim", static_cast<float T::*>(&Direksiyon::direksiyonEskiEgim));
}

/// The touch wheel's: the wheel's and the finger holding it.
template <class T>
void describe_touch_wheel(engine::TypeBuilder<T>& t) {
    describe_wheel(t);
    t.field("parmakId", static_cast<int T::*>(&DireksiyonAndroid::parmakId));
}

class KusHareket : public engine::Component {
    JIAKAO_COMPONENT(KusHareket)
  public:
    engine::Ref<Direksiyon> direksiyon;
    engine::Ref<DireksiyonAndroid> direksiyonAndroid;
    void on_start() override;
    void update() override;
};

}  // namespace game
