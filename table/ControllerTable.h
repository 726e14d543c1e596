// The table screen's touch gestures: drag the marker, flick it so it glides on, tap a tile
// to select it and, on the phone, tap the marker to open the large tile and tap the large
// tile to close it. It never moves the marker itself: pointer positions and velocities go
// into the view model, whose touch event the screen answers. Every gesture ends by settling
// the marker. Input arrives on the one event thread, one handler at a time.
#pragma once

#include <functional>
#include <memory>

#include "runtime/display/Container.h"
#include "runtime/event/Event.h"
#include "runtime/tween/Tween.h"

class ModelView;
class View_Open;

class AppState;

class ControllerTable {
  public:
    explicit ControllerTable(AppState& state);
    ~ControllerTable();
    ControllerTable(const ControllerTable&) = delete;
    ControllerTable& operator=(const ControllerTable&) = delete;

    AppState& state;
    std::shared_ptr<ModelView> modelView;
    // A velocity component within -speedLimit..speedLimit (inclusive) counts as still.
    double speedLimit = 2;
    View_Open* myView = nullptr;
    rt::DisplayObjectPtr myTarget;    // the drag marker
    rt::DisplayObjectPtr myPopBlock;  // the large tile's holder

    // Remembers the three and waits for a press on the view.
    void addChangePhone(View_Open* view, rt::DisplayObjectPtr target,
                        rt::DisplayObjectPtr popBlock);
    // Drops every handler this controller armed (press, move, release, glide).
    void removeChangePhone(View_Open* view);

    void pressDown(rt::Event& e);
    void watchMove(rt::Event& e);
    void pressUp(rt::Event& e);
    void movesWithMomentum(rt::Event& e);
    void stickTile();

    // Whether the marker glides.
    bool isGliding() const { return gliding_; }

  private:
    bool isPhone() const;
    bool still() const;
    void armPress();
    void disarmPress();
    void armMoves();
    void disarmMoves();
    void disarmGlide();
    void stopTween(rt::TweenPtr& tween);
    void stopScale(rt::TweenPtr (&pair)[2]);
    void onPointerMove(rt::Event& e);
    rt::Point viewPoint(const rt::Event& e) const;
    rt::Point containerPoint(const rt::Event& e) const;
    bool insideBox(const rt::DisplayObjectPtr& box, rt::Point p) const;
    void openLargeTile();
    void closeLargeTile();
    void bump();
    // Scales `target` on both axes; the x tween's end calls `done` when given.
    void scale(rt::TweenPtr (&pair)[2], const rt::DisplayObjectPtr& target, rt::Ease ease,
               double from, double to, double seconds, std::function<void()> done = nullptr);

    // Moves, releases and frame ticks come from the stage, so a finger that leaves the view
    // is still followed.
    rt::Container* stageNow();
    std::weak_ptr<rt::DisplayObject> stage_;
    bool gliding_ = false;
    rt::Point pointer_;  // the last pointer position seen, view frame
    rt::TweenPtr settle_[2];
    rt::TweenPtr firstScale_[2];
    rt::TweenPtr secondScale_[2];
};
