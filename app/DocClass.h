// The root of the app's display tree and the owner of the state every part shares (the
// models, the settings store, the element table, the sound effects, the pop-up controller,
// the view-switch driver, the surface size and the build settings), which it hands by
// reference to the views it builds.
// Building the root runs the start-up: models, launch view, settings, element table; after
// the launch picture's frame the sounds start loading one after the other and, without
// waiting for them, `startApp` builds the first real view and slides the launch view away.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/View_Default.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/event/Timer.h"
#include "runtime/platform/Platform.h"
#include "state/AppState.h"
#include "state/View_BASE.h"

class ControllerApp;
namespace rt {
class Assets;
}

class DocClass : public rt::Container {
    // First, so that it is built before and dropped after everything that refers to it.
    AppState state_;

  public:
    // The sounds loaded at start-up, in loading order: the pop and the roll.
    static const std::vector<std::string> kSounds;

    // Starts decoding, on a worker thread, what the start-up shows first on this device (the
    // launch picture), so that the program can open its window meanwhile. The root starts the
    // table screen's largest pictures itself, once it has read the settings.
    static void decodeAhead(rt::Assets& assets, const rt::ScreenInfo& screen,
                            const std::string& buildMode, int stageWidth, int stageHeight);

    // Runs the start-up on the stage (which the caller then adds the root to).
    explicit DocClass(rt::Stage& stage, BuildSettings settings = {});
    ~DocClass() override;

    AppState& state() { return state_; }
    const AppState& state() const { return state_; }
    // The shared objects by the names the app's parts know them by.
    const std::shared_ptr<ModelApp>& modelApp() const { return state_.modelApp; }
    const std::shared_ptr<ModelDevice>& modelDevice() const { return state_.modelDevice; }
    const std::shared_ptr<ModelView>& modelView() const { return state_.modelView; }
    const std::shared_ptr<Data_Users>& dataUsers() const { return state_.dataUsers; }
    const std::shared_ptr<Data_Table>& dataTable() const { return state_.dataTable; }
    const std::shared_ptr<UISoundHolder>& soundEffects() const { return state_.soundEffects; }
    // Opens an alert window over the table screen through the pop-up controller; until the
    // table screen has built that controller the alert has nowhere to go and is dropped.
    void showAlert(const std::string& title, const std::string& message);

    // Right after the launch picture's frame: builds the first real view and slides the
    // launch view away.
    void startApp();
    // Answers a name-based switch ("viewChange"): builds the named view and switches to it.
    void selectNextView(rt::Event& event);
    // Shows snapshots of the current and the next view in place of the views and, a tick
    // later, starts their animation.
    void transitionViews();
    // Answers the end of the animation ("aniDone"): a tick later the live next view replaces
    // the snapshots.
    void finishViews(rt::Event& event);
    void setupSharing();
    void setupPushNotification();
    // The push service's events: the device token goes to the Leanplum client; a
    // notification's text is shown in a "Message" alert and the badge is cleared.
    void onPushNotificationToken(rt::Event& event);
    void onNotificationReceivedInForeground(rt::Event& event);
    void onNotificationReceivedInBackground(rt::Event& event);
    void onNotificationReceivedStartingTheApp(rt::Event& event);

    std::shared_ptr<ControllerView> controllerView;
    std::shared_ptr<ControllerApp> controllerApp;
    std::shared_ptr<View_Default> viewDefault;  // the launch view
    ViewPtr viewOpen;                           // the first real view
    ViewPtr viewNamed;                          // the view built by the latest name-based switch
    rt::BitmapPtr bitmap1;                      // the upper snapshot during a switch
    rt::BitmapPtr bitmap2;                      // the lower one, when the kind has one
    // Beneath the launch view's slide: the live table screen, cut to the stage-sized
    // snapshot's box, in place of a second full-stage picture.
    rt::ContainerPtr liveBeneath;
    rt::TimerPtr waitTimer;
    // The frame-rate and memory overlay, while showStatWatcher is true.
    rt::DisplayObjectPtr statWatcher;

  private:
    void loadRest();
    void raiseOverlay();
    void doneSounds(rt::Event& event);
    void activated(rt::Event& event);
    void deactivated(rt::Event& event);
    void startAnimation(rt::Event& event);
    void showNextView(rt::Event& event);
    void waitOneTick(void (DocClass::*then)(rt::Event&));
    void showNotification(rt::Event& event);
    // A stage-sized snapshot of one view, or of two side by side for a scroll.
    rt::BitmapPtr stageSnapshot(const View_BASE& view, const View_BASE* second = nullptr);

    rt::Stage& stage_;
    rt::BitmapPtr launchSnapshot_;  // taken before the table screen is built
    uint64_t soundsTimer_ = 0;      // the sounds' loading, after the launch picture's frame
};
