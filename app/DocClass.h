// The root of the app's display tree and the holder of the state every part shares: the
// three models, the settings store, the element table, the sound effects, the pop-up
// controller of the table screen, the surface size read at start-up and the build
// settings. Views, controllers and tiles read these members directly.
// Building the root runs the start-up: models, launch view, settings, element table, then
// the sounds load one after the other; once they have, `startApp` slides the launch view
// away and the first real view takes over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/View_BASE.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/event/Timer.h"

class ModelApp;
class ModelDevice;
class ModelView;
class Data_Users;
class Data_Table;
class UISoundHolder;
class ControllerPopUps;
class ControllerApp;

class DocClass : public rt::Container {
  public:
    static std::shared_ptr<ModelApp> modelApp;
    static std::shared_ptr<ModelDevice> modelDevice;
    static std::shared_ptr<ModelView> modelView;
    static std::shared_ptr<Data_Users> dataUsers;
    static std::shared_ptr<Data_Table> dataTable;
    static std::shared_ptr<UISoundHolder> soundEffects;
    static ControllerPopUps* currentController;  // owned by the table screen

    static int buildWidth;
    static int buildHeight;
    static std::string appVersion;
    // Build settings: "device" measures the real screen, "testing" takes the surface size.
    static std::string buildMode;
    // When true the stored settings are wiped and set to their defaults at every start.
    static bool scDataClear;
    // When true the frame-rate and memory overlay is shown over everything (off as
    // configured; the command-line option --stats turns it on).
    static bool showStatWatcher;
    // The app's Facebook application id, from the build configuration.
    static std::string facebookId;

    // The sounds loaded at start-up, in loading order: the pop and the roll.
    static const std::vector<std::string> kSounds;

    // Runs the start-up on the stage (which the caller then adds the root to).
    explicit DocClass(rt::Stage& stage);
    ~DocClass() override;

    // Shows an alert window over the table screen; dropped while there is none.
    static void showAlert(const std::string& title, const std::string& message);
    // Reports the home screen with the stored colouring and temperature unit.
    static void homeOpened();

    // Once the sounds have loaded: builds the first real view and slides the launch view away.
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
    ViewPtr viewDefault;    // the launch view
    ViewPtr viewOpen;       // the first real view
    ViewPtr viewNamed;      // the view built by the latest name-based switch
    rt::BitmapPtr bitmap1;  // the upper snapshot during a switch
    rt::BitmapPtr bitmap2;  // the lower one, when the kind has one
    rt::TimerPtr waitTimer;
    // The frame-rate and memory overlay, while showStatWatcher is true.
    rt::DisplayObjectPtr statWatcher;

    // Drops every shared object and the analytics state and restores the build settings
    // (between runs in one test process); must run while the event loop still stands.
    static void resetShared();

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

    rt::Stage& stage_;
    uint64_t soundsTimer_ = 0;  // the sounds' loading, after the launch picture's frame
};
