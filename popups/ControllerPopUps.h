// Runs every modal window of the table screen: arms the icon buttons and the About window's
// share button, opens a window over the dark backdrop with a pop-in, arms its OK button (and
// the settings controls), applies the settings the user changed, shrinks the window away and
// reports the openings and closings to analytics. Open windows form a stack; an alert opens
// over whatever is open, and the window beneath it is shielded from input until the alert
// has gone, so its OK button can never be reset by a release meant for the alert.
// The windows and the backdrop belong to the screen that shows them; this holds them without
// owning their lifetime, and tells the screen by events when windows open and when all have
// gone. Alerts are the exception: the stack keeps an alert alive until it closes. The screen
// arms a button with a way to make its window, asked for only when the window opens, so a
// window nobody opens costs no memory.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display/Container.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/event/EventSource.h"
#include "runtime/event/Timer.h"
#include "runtime/tween/Tween.h"

class AppState;
class ModelView;
class ModelApp;
class UIButton;
class UIGraphic;
class App_Settings;
class App_Instructions;
class App_About;
class App_Share;
class App_Alert;

class ControllerPopUps : public rt::EventSource {
  public:
    using ButtonPtr = std::shared_ptr<UIButton>;
    // Gives the window a button opens, made when first asked for and the same one after.
    template <class Window>
    using WindowMaker = std::function<std::shared_ptr<Window>()>;

    // A window opens over the screen: the screen stops answering touches and plays the pop.
    static constexpr rt::EventKind WINDOW_OPENING = rt::EventKind::WindowOpening;
    // The last open window has gone: the screen answers touches again.
    static constexpr rt::EventKind WINDOWS_CLOSED = rt::EventKind::WindowsClosed;

    // `myView`: the screen the windows and the backdrop are shown on.
    ControllerPopUps(AppState& state, rt::Container* myView,
                     std::shared_ptr<UIGraphic> myBlackAlpha);
    ~ControllerPopUps();
    ControllerPopUps(const ControllerPopUps&) = delete;
    ControllerPopUps& operator=(const ControllerPopUps&) = delete;

    // Arm an icon button (or the About window's share button) to open its window at its
    // click, which `window` gives when it opens; arming twice arms once.
    void addPopSettings(const ButtonPtr& button, WindowMaker<App_Settings> window);
    void addPopInstructions(const ButtonPtr& button, WindowMaker<App_Instructions> window);
    void addPopAbout(const ButtonPtr& button, WindowMaker<App_About> window);
    void addPopShare(const ButtonPtr& button, WindowMaker<App_Share> window);
    void removePopSettings(const ButtonPtr& button);
    void removePopInstructions(const ButtonPtr& button);
    void removePopAbout(const ButtonPtr& button);
    void removePopShare(const ButtonPtr& button);

    // A window the table screen put on screen by itself (the first-run instructions), already
    // made `boxUp`: arms its OK button and enters it on the stack.
    void addOkEventListener(const ButtonPtr& button);
    // Opens an alert over whatever is open.
    void alertOpen(const std::shared_ptr<App_Alert>& alert);
    // Builds an alert window with this title and message and opens it.
    void showAlert(const std::string& title, const std::string& message);

    AppState& state;
    std::shared_ptr<ModelView> modelView;
    std::shared_ptr<ModelApp> modelApp;
    rt::Container* myView;
    // The windows once they have opened (null before).
    std::shared_ptr<App_Settings> mySettingsWindow;
    std::shared_ptr<App_Instructions> myInstructionsWindow;
    std::shared_ptr<App_About> myAboutWindow;
    std::shared_ptr<App_Share> myShareWindow;
    std::shared_ptr<UIGraphic> myBlackAlpha;
    ButtonPtr myOkButton;
    ButtonPtr myMuteToggle;
    rt::DisplayObjectPtr boxUp;
    std::vector<rt::DisplayObjectPtr> boxUps;
    rt::TweenPtr tweenScaleX, tweenScaleY, tweenAlpha;
    ButtonPtr openShareTarget;
    rt::TimerPtr waitTimer;

    // The "popups" section of the state dump: the stack by class name, boxUp, whether the
    // processing overlay shows, and every control that can be pressed now with its look and
    // its box in stage pixels.
    nlohmann::json dumpState() const;
    // The script command "press-control FIELD [off]" (a press and a release on the control
    // that can be pressed now under that field name; with "off" the finger slides off it
    // before the release) and the "popups" dump section.
    // Both act on the pop-up controller the state holds at the time.
    static void registerAutomation(AppState& state);

    // The box in stage pixels of a control that can be pressed now, by its field name; false
    // when no such control can be pressed.
    bool controlBox(const std::string& field, double box[4]) const;
    // The controls that can be pressed now, by field name, in the order of the open window
    // (the icon buttons while no window is open): what the keyboard's focus goes over.
    std::vector<std::pair<std::string, ButtonPtr>> pressableControls() const;

  private:
    using Handler = void (ControllerPopUps::*)(rt::Event&);
    void armClicks(const std::vector<ButtonPtr>& buttons, Handler click, bool on);

    // The clicks of the icon buttons, the share button and OK.
    void popOpen(rt::Event& e);
    void instructOpen(rt::Event& e);
    void aboutOpen(rt::Event& e);
    void shareUp(rt::Event& e);
    void okUp(rt::Event& e);

    // The clicks of the settings controls.
    void coloringSelect(rt::Event& e);
    void temperatureSelect(rt::Event& e);
    void layoutSelect(rt::Event& e);
    void muteToggle(rt::Event& e);
    void addColoringButtons();
    void removeColoringButtons();
    void addTemperatureButtons();
    void removeTemperatureButtons();
    void addLayoutButtons();
    void removeLayoutButtons();
    void addMuteToggle();
    void removeMuteToggle();
    void addSettingsControls();
    void removeSettingsControls();

    void openWindow(const rt::DisplayObjectPtr& window);
    void popIn(const rt::DisplayObjectPtr& window);
    void fadeOnBlack();
    void fadeOutBlack(const rt::DisplayObjectPtr& closed);
    void endWindow(const rt::DisplayObjectPtr& closed);
    void endWindowOnTick(rt::Event& e);
    void shrinkEnded(const rt::DisplayObjectPtr& closed);
    void shareOpen();
    void shield(const rt::DisplayObjectPtr& window, bool on);
    void stopPopIn(const rt::DisplayObjectPtr& window);
    void stopTweens();

    // The icon buttons armed to open their windows, for the script's controls.
    ButtonPtr iconSettings_, iconInstructions_, iconAbout_;
    WindowMaker<App_Settings> makeSettings_;
    WindowMaker<App_Instructions> makeInstructions_;
    WindowMaker<App_About> makeAbout_;
    WindowMaker<App_Share> makeShare_;
    bool settingsArmed_ = false;
};
