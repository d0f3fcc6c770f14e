#pragma once
// The main menu's mode carousel: a strip of entries that snaps to the one nearest the centre
// marker and enlarges it, keeps entries locked until the stored progress "btnnum" opens
// them, glides to the last open entry when the menu opens, and launches an entry only when a
// click finds it both open and already centred. A launch fires that entry's `on_launch`,
// which the scene binds to the loading screen's handler of the entry's mode.
#include <vector>

#include "engine/time/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/names.h"

namespace game {

class ScrollRectSnap_CS : public engine::Component {
    JIAKAO_COMPONENT(ScrollRectSnap_CS)
  public:
    /// Lock icons the progress can open: indices 0..kLastLock.
    static constexpr int kLastLock = 8;
    /// Scale of the centred entry.
    static constexpr float kGrown = 1.3f;

    SoundRef ButtonSound;  ///< the click
    ObjRef FullScroll;     ///< the whole carousel; hidden by a launch
    ObjRef FadeInEnd;      ///< shown by a launch
    ObjRef FadeOut;        ///< hidden by a launch, shown again a second later
    ObjRef MainCar, Position2;
    std::vector<ObjRef> Lock;           ///< each entry's lock icon, in entry order
    Ref<ui::RectTransform> panel;       ///< the strip; only its anchored x is driven
    std::vector<Ref<ui::Button>> bttn;  ///< the entries, left to right (two or more)
    Ref<ui::RectTransform> center;      ///< the snap marker
    int SaveData = 0;                   ///< "btnnum" as last read
    std::vector<float> distance;        ///< screen points from the marker, per entry
    bool dragging = false;              ///< the player drags the strip
    int bttnDistance = 0;               ///< strip units between entries
    int minButtonNum = 0;               ///< the entry nearest the marker this frame
    int minButtonNum2 = 0;              ///< ... last frame
    int minButtonNum3 = 0;              ///< the entry that has just lost the centre
    float time = 0, time2 = 0, time3 = 0;
    int buttclickchk = 0;  ///< 1 while a glide runs: the strip does not snap

    /// Per entry, fired when a click launches it.
    std::vector<ui::UiEvent<>> on_launch;

    void on_start() override;
    void update() override;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    /// A click of entry `butnum`: glides to it; launches it when it is open and was centred.
    void buttonclick(int butnum);
    /// A second after a launch: the carousel goes, the fade overlay comes back.
    void ScrollOff();

    /// The strip's anchored x from its x now towards entry `n`'s place.
    engine::Routine Glide(int n);
    /// The centred entry grows to kGrown; the entry that lost the centre shrinks back.
    engine::Routine Grow();
    engine::Routine Shrink();

  private:
    void set_strip_x(float x);
    /// Entry `index`'s object, or null when there is none.
    engine::Object* entry(int index) const;
    bool wired_ = false;  // two or more entries and a strip: it acts
};

}  // namespace game
