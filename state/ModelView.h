// The state of the touch on the current view (start, current position, velocity), whether
// the large tile is popped open, and the art scale `scaleTo` every image, label and layout
// multiplies by. Touch movement and pop changes are announced as events.
#pragma once

#include <string>

#include "runtime/event/EventSource.h"
#include "runtime/store/LocalStore.h"

class ModelView : public rt::EventSource {
  public:
    static constexpr rt::EventKind TOUCH_POSITION_CHANGE = rt::EventKind::TouchPositionChange;
    static constexpr rt::EventKind POP_UP = rt::EventKind::PopUp;
    static constexpr rt::EventKind POP_CLOSE = rt::EventKind::PopClose;
    static constexpr rt::EventKind SELECTION1_CHANGE = rt::EventKind::Selection1Change;
    static constexpr rt::EventKind LOADED_VIEW = rt::EventKind::LoadedView;

    double scaleTo = 1;
    // Set by the root from the device model: tablets coast to a stop sooner.
    bool tablet = false;
    double startX = 0;
    double startY = 0;
    double currentX = 0;
    double currentY = 0;
    double diffX = 0;
    double diffY = 0;
    double velocityX = 0;
    double velocityY = 0;
    int tapRange = 10;
    bool popUp = false;
    bool animating = false;
    bool loadWait = false;
    // Values carried by the generic selection and navigation buttons.
    rt::StoreValue mySelection1;
    rt::StoreValue nextStat1;
    rt::StoreValue nextStat2;
    rt::StoreValue nextStat3;

    void resetMe();
    // One touch sample; announces movement once the finger has left the tap range (not
    // scaled: the tap test at release scales it instead).
    void setNewXY(double newX, double newY);
    // One coasting step; tablets slow down faster. Always announces.
    void slowsVelocity(double slowRate);
    void popOpen();
    void popClose();
    void setMySelection1(const rt::StoreValue& value);
};
