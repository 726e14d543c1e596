#include "app/DocClass.h"

#include <cstdio>

#include "analytics/AppInfo.h"
#include "analytics/LeanPlum.h"
#include "app/ControllerApp.h"
#include "app/ControllerView.h"
#include "app/PushPayload.h"
#include "app/SystemCommands.h"
#include "app/Utility_StatWatcher.h"
#include "app/View_Default.h"
#include "app/View_KitDemo.h"
#include "app/View_KitPage.h"
#include "data/Data_Table.h"
#include "data/Data_Users.h"
#include "popups/ControllerPopUps.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/diagnostics/ProcessMemory.h"
#include "runtime/event/Loop.h"
#include "runtime/platform/Platform.h"
#include "runtime/platform/PushNotifications.h"
#include "runtime/platform/SocialSharing.h"
#include "runtime/render/HtmlText.h"
#include "runtime/startup/BuildConfig.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/ModelView.h"
#include "state/ViewRegistry.h"
#include "table/View_Open.h"
#include "tiles/Utility_PickColor.h"
#include "ui/UISoundHolder.h"

const std::vector<std::string> DocClass::kSounds = {"UI_LPChoice", "UI_RollOver"};

namespace {

// Blocks from this size on are mapped on their own once the app stands.
constexpr size_t kMappedBlockBytes = size_t(256) << 10;

// Whether a stored place is one an element stands on: the table screen indexes its tiles by
// it, so a place outside the table or on the blank place must not reach it.
bool isElementPlace(int place) {
    return place >= 1 && place <= Data_Table::kPlaces && place != Data_Table::kBlankPlace;
}

std::string formatNumber(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", seconds);
    return text;
}

}  // namespace

void DocClass::decodeAhead(rt::Assets& assets, const rt::ScreenInfo& screen,
                           const std::string& buildMode, int stageWidth, int stageHeight) {
    // The device class as the root will find it when it measures the device.
    const std::string deviceClass =
        ModelDevice(screen, buildMode, stageWidth, stageHeight).appDevice;
    if (deviceClass.empty()) return;
    assets.setDeviceClass(deviceClass);
    std::vector<std::string> art = {View_Default::kPicture};
    assets.decodeAhead(art);
}

DocClass::DocClass(rt::Stage& stage, BuildSettings settings)
    : state_(std::move(settings)), stage_(stage) {
    name = "DocClass";
    // The runtime's stage never scales its content and is aligned top-left: the surface is
    // already as the app needs it.
    state_.buildWidth = stage.stageWidth();
    state_.buildHeight = stage.stageHeight();
    state_.appVersion = "Version " + rt::Platform::current().package().version;
    rt::Log::line("app: start-up on a " + std::to_string(state_.buildWidth) + "x" +
                  std::to_string(state_.buildHeight) + " surface, " + state_.appVersion);

    SystemCommands::registerAll(state_);

    state_.modelApp = std::make_shared<ModelApp>();
    state_.modelApp->addEventListener(ModelApp::VIEW_CHANGE, this, &DocClass::selectNextView);
    state_.modelView = std::make_shared<ModelView>();
    state_.modelDevice =
        std::make_shared<ModelDevice>(rt::Platform::current().screen(), state_.settings.buildMode,
                                      state_.buildWidth, state_.buildHeight);
    state_.modelView->tablet = UILook::isTablet(state_.modelDevice->appDevice);
    // The device decides the pack's art set, once for the whole run.
    if (rt::Assets::hasCurrent() && !state_.modelDevice->appDevice.empty())
        rt::Assets::current().setDeviceClass(state_.modelDevice->appDevice);

    controllerView = std::make_shared<ControllerView>(state_.views, state_.modelApp,
                                                      state_.modelView, state_.modelDevice);
    controllerApp =
        std::make_shared<ControllerApp>(state_.modelDevice, state_.modelApp, state_.transition);
    controllerApp->addAutoOrient(stage);

    state_.modelView->scaleTo = state_.modelDevice->artScale();
    rt::Log::line("app: device " + state_.modelDevice->appCode + ", app area " +
                  std::to_string(state_.modelDevice->appWidth) + "x" +
                  std::to_string(state_.modelDevice->appHeight) + " at y " +
                  std::to_string(state_.modelDevice->appMarginY) + ", scale " +
                  formatNumber(state_.modelView->scaleTo));

    state_.views.add<View_Default>("View_Default");
    state_.views.add<View_KitDemo>("View_KitDemo");
    state_.views.add<View_KitPage>("View_KitPage");
    state_.views.add<View_Open>("View_Open");
    viewDefault = std::make_shared<View_Default>(state_, controllerView);
    state_.modelApp->currentView = viewDefault;
    viewDefault->setPosition(0, state_.modelDevice->appMarginY);
    // The launch picture is stretched to fill the app area, whatever the screen's ratio.
    viewDefault->setWidth(state_.modelDevice->appWidth);
    viewDefault->setHeight(state_.modelDevice->appHeight);
    addChild(viewDefault);
    rt::Log::line("app: launch view shown");
    if (state_.settings.showStatWatcher) {
        statWatcher = std::make_shared<Utility_StatWatcher>(state_.modelView);
        addChild(statWatcher);
    }

    setupSharing();

    rt::Platform& platform = rt::Platform::current();
    platform.addEventListener(rt::Platform::ACTIVATE, this, &DocClass::activated);
    platform.addEventListener(rt::Platform::DEACTIVATE, this, &DocClass::deactivated);

    loadRest();
}

DocClass::~DocClass() {
    if (soundsTimer_ && rt::Loop::hasCurrent()) rt::Loop::current().cancel(soundsTimer_);
    if (rt::Platform::hasCurrent()) rt::Platform::current().removeListenersOf(this);
    if (state_.modelApp) state_.modelApp->removeListenersOf(this);
    if (state_.soundEffects) state_.soundEffects->removeListenersOf(this);
    if (rt::Platform::hasCurrent())
        rt::Platform::current().pushNotifications().removeListenersOf(this);
}

void DocClass::loadRest() {
    state_.dataUsers = std::make_shared<Data_Users>();
    state_.modelApp->dataUsers = state_.dataUsers;
    if (state_.settings.scDataClear) {
        state_.dataUsers->clearAllUsers();
        state_.dataUsers->setupUsersFirstTime();
    }
    rt::Log::line(state_.settings.scDataClear ? "app: settings set to their defaults"
                                              : "app: stored settings kept");
    raiseOverlay();
    state_.modelApp->savedLayout = state_.dataUsers->number(Data_Users::LAYOUT);

    // The table screen's pictures decode while the launch picture is shown and the sounds load.
    if (rt::Assets::hasCurrent())
        rt::Assets::current().decodeAhead(
            View_Open::artAhead(state_.dataUsers->number(Data_Users::FIRST_VIEW) == 0));
    state_.dataTable = std::make_shared<Data_Table>();
    // A record written by hand or by another version may hold a place or a colouring the
    // table screen cannot show; the app then starts on the defaults, and the record is kept
    // as it is until the user changes the setting.
    const rt::StoreValue::List defaults = Data_Users::defaultRecord();
    state_.modelApp->selectedElementPlace = state_.dataUsers->number(Data_Users::PLACE);
    if (!isElementPlace(state_.modelApp->selectedElementPlace)) {
        rt::Log::line("app: the stored place " +
                      state_.dataUsers->entry(Data_Users::PLACE).toJson().dump() +
                      " is no element's; starting on the default");
        state_.modelApp->selectedElementPlace = int(defaults[Data_Users::PLACE].number());
    }
    state_.modelApp->selectedClassification = state_.dataUsers->text(Data_Users::COLORING);
    if (!Utility_PickColor::findColoring(state_.modelApp->selectedClassification)) {
        rt::Log::line("app: the stored colouring \"" + state_.modelApp->selectedClassification +
                      "\" is none of the eight; starting on the default");
        state_.modelApp->selectedClassification = defaults[Data_Users::COLORING].text();
    }
    state_.modelApp->savedClassification = state_.modelApp->selectedClassification;
    state_.modelApp->tempType = state_.dataUsers->text(Data_Users::TEMPERATURE);
    state_.modelApp->selectedElement =
        state_.dataTable->row(state_.modelApp->selectedElementPlace)[Data_Table::symbol].text();
    const auto* coloring = Utility_PickColor::findColoring(state_.modelApp->selectedClassification);
    state_.modelApp->selectedClassificationSlot = coloring->slot;
    state_.modelApp->selectedClassificationLegend = coloring->legend;

    state_.soundEffects = std::make_shared<UISoundHolder>(1.0);
    state_.soundEffects->addEventListener(UISoundHolder::DONE_SOUNDS, this, &DocClass::doneSounds);
    // The next frame shows the launch picture alone, so the launch view is really seen; then
    // the sounds start loading and the first view is built and slides in without waiting for
    // them: the desktop opens its audio output on a thread of its own, which can take longer
    // than the build, and a sound asked for before it is in plays nothing.
    rt::Loop& loop = rt::Loop::current();
    soundsTimer_ = loop.schedule(loop.nextFrameAt() + 1, [this] {
        soundsTimer_ = 0;
        rt::Log::line("app: loading the sounds");
        state_.soundEffects->startLoading(kSounds);
        startApp();
    });
}

void DocClass::doneSounds(rt::Event&) {
    state_.soundEffects->removeEventListener(UISoundHolder::DONE_SOUNDS, this,
                                             &DocClass::doneSounds);
    rt::Log::line("app: sounds loaded");
}

void DocClass::startApp() {
    rt::Log::line("app: building the first view");
    // The launch view slides away as its snapshot, taken (and its picture let go) before the
    // table screen is built: the picture, its snapshot and the table screen are never all
    // held at once.
    launchSnapshot_ = stageSnapshot(*viewDefault);
    viewDefault->releasePicture();
    viewOpen = std::make_shared<View_Open>(state_, controllerView);
    state_.modelApp->addBreadcrumb(viewOpen->name);
    state_.modelApp->nextView = viewOpen;
    viewOpen->setY(state_.modelDevice->appMarginY);
    state_.modelApp->currentView = viewDefault;
    state_.modelApp->nextViewMethod = state_.modelApp->slideForward(state_.modelView->scaleTo);
    transitionViews();
    raiseOverlay();
    state_.analytics.startSession();
    setupPushNotification();
}

void DocClass::selectNextView(rt::Event&) {
    const std::string& viewName = state_.modelApp->nextViewName;
    // A switch under way owns the snapshots and the wait timer; a second one would strand
    // them on screen.
    if (state_.modelApp->animating) {
        rt::Log::line("app: switch to " + viewName + " refused: another switch is under way");
        return;
    }
    ViewPtr view = state_.views.create(ViewRegistry::kPrefix + viewName, state_, controllerView);
    if (!view) {
        rt::Log::line("app: no view class named " + std::string(ViewRegistry::kPrefix) + viewName);
        return;
    }
    state_.modelApp->addBreadcrumb(viewName);
    viewNamed = view;
    state_.modelApp->nextView = view;
    transitionViews();
}

void DocClass::transitionViews() {
    state_.modelApp->animating = true;
    ViewPtr current = state_.modelApp->currentView;
    ViewPtr next = state_.modelApp->nextView;
    const TransitionMethod& method = state_.modelApp->nextViewMethod;
    rt::Log::line("app: switch to " + next->name + ": " + method.kind + " " + method.direction +
                  " " + formatNumber(method.duration) + " s");
    current->deactivateMe();

    bitmap2.reset();
    if (method.kind == "scrollLeft") {
        bitmap1 = stageSnapshot(*current, next.get());
        bitmap1->setX(0);
    } else if (method.kind.rfind("scroll", 0) == 0) {
        bitmap1 = stageSnapshot(*next, current.get());
        bitmap1->setX(-bitmap1->width() / 2);
    } else if (method.kind == "right") {
        bitmap1 = stageSnapshot(*next, nullptr);
        bitmap1->setX(-bitmap1->width());
        bitmap2 = stageSnapshot(*current, nullptr);
    } else {
        // "left", "down" and "fadeLeft" move the outgoing view away over the incoming one.
        // The launch view slides away this way, as the snapshot taken before the table
        // screen was built, and the table screen lies beneath as itself, clipped as its
        // snapshot would be: the start-up holds one full-stage picture, not three. Other
        // switches take a snapshot of the incoming view.
        if (viewDefault && current == viewDefault) {
            bitmap1 =
                launchSnapshot_ ? std::move(launchSnapshot_) : stageSnapshot(*current, nullptr);
            viewDefault->releasePicture();
            const ModelDevice& device = *state_.modelDevice;
            liveBeneath = std::make_shared<rt::Container>();
            liveBeneath->setClipRect(rt::Rect{0, double(device.appMarginY), double(device.appLong),
                                              double(device.appShort + device.appMarginY)});
            next->setY(device.appMarginY);
            liveBeneath->addChild(next);
            addChild(liveBeneath);
        } else {
            bitmap1 = stageSnapshot(*current, nullptr);
            bitmap2 = stageSnapshot(*next, nullptr);
        }
        launchSnapshot_.reset();
    }
    bitmap1->setY(state_.modelDevice->appMarginY);
    if (bitmap2) {
        bitmap2->setY(state_.modelDevice->appMarginY);
        addChild(bitmap2);
    }
    addChild(bitmap1);
    raiseOverlay();
    if (getChildIndex(current) >= 0) removeChild(current);
    waitOneTick(&DocClass::startAnimation);
}

void DocClass::startAnimation(rt::Event&) {
    rt::TimerPtr done = std::move(waitTimer);
    done->stop();
    state_.modelApp->addEventListener(ModelApp::ANI_DONE, this, &DocClass::finishViews);
    controllerApp->transitionViews(bitmap1, bitmap2, state_.modelApp->nextViewMethod);
    if (liveBeneath) {
        // The start-up's second figure beside the backend's first frame: a script that notes
        // the time before starting the program reads both from the log.
        char line[80];
        std::snprintf(line, sizeof line, "app: launch slide begun at %.0f ms since 1970",
                      rt::Platform::current().epochSeconds() * 1000);
        rt::Log::line(line);
        // From here on pictures come and go in blocks of megabytes (windows' art, a tile's
        // faces, a recolouring's legend): each is mapped on its own, so its pages leave with
        // it. (Building the table screen, by contrast, is quicker reusing the heap a picture
        // before left than faulting in fresh pages.)
        rt::ProcessMemory::mapBlocksFrom(kMappedBlockBytes);
    }
}

void DocClass::finishViews(rt::Event&) {
    state_.homeOpened();
    waitOneTick(&DocClass::showNextView);
}

void DocClass::showNextView(rt::Event&) {
    rt::TimerPtr done = std::move(waitTimer);
    done->stop();
    state_.modelApp->removeEventListener(ModelApp::ANI_DONE, this, &DocClass::finishViews);
    state_.modelApp->animating = false;
    ViewPtr view = std::move(state_.modelApp->nextView);
    state_.modelApp->currentView = view;
    view->setY(state_.modelDevice->appMarginY);
    view->activateMe();
    state_.modelApp->nextView.reset();
    addChild(view);
    raiseOverlay();
    for (rt::BitmapPtr* shot : {&bitmap1, &bitmap2}) {
        if (*shot && getChildIndex(*shot) >= 0) removeChild(*shot);
        shot->reset();
    }
    if (liveBeneath) {
        removeChild(liveBeneath);
        liveBeneath.reset();
    }
    state_.snapshots.clearMemory();
    // The launch view is shown once; its picture need not stay for the life of the app.
    if (view != viewDefault) viewDefault.reset();
    // What the switch let go (the start-up's slide: the launch snapshot and the building of
    // the table screen) goes back to the system rather than staying amid the heap.
    rt::ProcessMemory::releaseFree();
    rt::Log::line("app: " + view->name + " is the current view");
}

rt::BitmapPtr DocClass::stageSnapshot(const View_BASE& view, const View_BASE* second) {
    auto snapshot = std::make_shared<rt::Bitmap>(
        state_.snapshots.convertBitmap(view, second, true, state_.modelDevice.get()));
    // A switch shows its snapshots at the app area's top, so their last rows, below the
    // app area, lie below the stage (where the app area reaches the stage's foot). Made
    // opaque, a snapshot counts as an opaque picture, so each frame of the slide copies it
    // instead of drawing the view beneath it and blending the snapshot over that.
    const ModelDevice& device = *state_.modelDevice;
    rt::BitmapData& shot = *snapshot->bitmapData();
    if (device.appShort + device.appMarginY >= state_.buildHeight &&
        shot.height() > device.appShort)
        shot.fillRect(rt::Rect{0, double(device.appShort), double(shot.width()),
                               double(shot.height() - device.appShort)},
                      0xFF000000u);
    return snapshot;
}

// Lets one tick of display pass (the snapshots are seen in place, or the animation's end)
// before the next step of a switch.
void DocClass::waitOneTick(void (DocClass::*then)(rt::Event&)) {
    waitTimer = std::make_shared<rt::Timer>(10);
    waitTimer->addEventListener(rt::Timer::TIMER, this, then);
    waitTimer->start();
}

void DocClass::raiseOverlay() {
    if (statWatcher) addChild(statWatcher);
}

void DocClass::activated(rt::Event&) {
    state_.analytics.startSession();
    state_.homeOpened();
}

void DocClass::deactivated(rt::Event&) {
    state_.analytics.stopSession();
}

void DocClass::setupSharing() {
    rt::SocialSharing& sharing = rt::Platform::current().socialSharing();
    if (!sharing.isSupported()) {
        rt::Log::line("app: social sharing is not supported on this platform");
        return;
    }
    // The share window checks each channel itself when it opens.
    if (sharing.isFacebookSupported()) sharing.initFacebook(state_.settings.facebookId, "");
}

void DocClass::setupPushNotification() {
    rt::Platform& platform = rt::Platform::current();
    rt::PushNotifications& push = platform.pushNotifications();
    if (AppInfo::isAndroid())
        push.registerWithSender(platform.buildConfig().pushSenderId);
    else
        push.registerWithStyles({rt::PushNotifications::Style::Alert,
                                 rt::PushNotifications::Style::Badge,
                                 rt::PushNotifications::Style::Sound});
    push.addEventListener(rt::PushNotifications::TOKEN, this, &DocClass::onPushNotificationToken);
    push.addEventListener(rt::PushNotifications::RECEIVED_IN_FOREGROUND, this,
                          &DocClass::onNotificationReceivedInForeground);
    push.addEventListener(rt::PushNotifications::RECEIVED_IN_BACKGROUND, this,
                          &DocClass::onNotificationReceivedInBackground);
    push.addEventListener(rt::PushNotifications::STARTED_THE_APP, this,
                          &DocClass::onNotificationReceivedStartingTheApp);
    if (!push.startingNotification().is_null()) {
        rt::Event started(rt::PushNotifications::STARTED_THE_APP);
        onNotificationReceivedStartingTheApp(started);
    }
}

void DocClass::onPushNotificationToken(rt::Event& event) {
    if (AppInfo::isAndroid())
        state_.analytics.leanPlum.setDeviceAttribute(event.text, LeanPlum::kAndroid);
    else
        state_.analytics.leanPlum.setDeviceAttribute(PushPayload::cleanIosToken(event.text),
                                                     LeanPlum::kIos);
}

void DocClass::onNotificationReceivedInForeground(rt::Event& event) {
    showNotification(event);
}

void DocClass::onNotificationReceivedInBackground(rt::Event& event) {
    showNotification(event);
}

void DocClass::onNotificationReceivedStartingTheApp(rt::Event&) {
    rt::Log::line("push: the app was started by a notification");
}

void DocClass::showAlert(const std::string& title, const std::string& message) {
    if (state_.popUps) state_.popUps->showAlert(title, message);
}

void DocClass::showNotification(rt::Event& event) {
    const std::string text = PushPayload::alertText(rt::PushNotifications::payload(event));
    // The text comes from outside the app: escaped, its markup shows as written and never
    // styles or breaks the alert's label.
    if (!text.empty()) showAlert("Message", rt::HtmlText::escape(text));
    rt::Platform::current().pushNotifications().setBadgeNumber(0);
}
