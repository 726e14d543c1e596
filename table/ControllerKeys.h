// The table screen's keyboard. On the table: the arrow keys move the selection to the
// neighbouring tile of the shown layout, as a tap on it would; Return or Space opens the
// phone's large tile out of the marker (and closes it again) and turns the tablet's large
// tile to the selection; Escape closes the phone's large tile; letters and digits find an
// element by symbol, atomic number or name, shown in a small label until a pause clears it.
// With a window open: Tab and Shift+Tab move a visible focus over its controls, Space or
// Return presses the focused one and Escape presses OK, each as a click would. Armed while
// the table screen is active.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/event/Event.h"
#include "runtime/event/Timer.h"

class AppState;
class View_Open;
class UIButton;

class ControllerKeys {
  public:
    // How long typed text stays before it clears.
    static constexpr double kClearMs = 1500;

    explicit ControllerKeys(View_Open* view);
    ~ControllerKeys();
    ControllerKeys(const ControllerKeys&) = delete;
    ControllerKeys& operator=(const ControllerKeys&) = delete;

    void arm();
    void disarm();

    // The tile index beside `index` in the shown layout, one step along (dx, dy) (-1, 0 or
    // 1 each), skipping empty cells and the blank place; `index` itself when there is none.
    int neighbour(int index, int dx, int dy) const;

    // The "keyboard" section of the state dump: the typed text and the focused control.
    nlohmann::json dumpState() const;
    static void registerAutomation(AppState& state);

  private:
    void onKey(rt::Event& e);
    void onText(rt::Event& e);
    void onFrame(rt::Event& e);
    void onClear(rt::Event& e);
    bool windowOpen() const;
    void tableKey(const std::string& key, int modifiers);
    void windowKey(const std::string& key, int modifiers);
    void moveFocus(int step);
    void press(const std::shared_ptr<UIButton>& button);
    void search();
    void showTyped(bool found);
    void hideTyped();
    void placeRing();
    double scale() const;
    bool phone() const;

    View_Open* view_;
    rt::Stage* stage_ = nullptr;  // where the listeners are, while armed
    std::string typed_;
    rt::TimerPtr clearTimer_;
    rt::ContainerPtr label_;
    rt::ShapePtr labelBack_;
    std::shared_ptr<rt::TextField> labelText_;
    rt::ShapePtr ring_;
    std::weak_ptr<UIButton> focused_;
    std::string focusedField_;
};
