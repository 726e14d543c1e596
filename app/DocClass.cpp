#include "app/DocClass.h"

#include <cstdio>

#include "analytics/AnalyticsEvent.h"
#include "analytics/AppInfo.h"
#include "analytics/LeanPlum.h"
#include "app/ControllerApp.h"
#include "app/ModelApp.h"
#include "app/ModelDevice.h"
#include "app/ModelView.h"
#include "app/PushPayload.h"
#include "app/Utility_AnimatedTransition.h"
#include "app/Utility_BitmapViewConverter.h"
#include "app/Utility_StatWatcher.h"
#include "app/ViewRegistry.h"
#include "app/View_Default.h"
#include "app/View_KitDemo.h"
#include "app/View_KitPage.h"
#include "data/Data_Table.h"
#include "data/Data_Users.h"
#include "popups/App_Alert.h"
#include "popups/ControllerPopUps.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/event/Loop.h"
#include "runtime/platform/Platform.h"
#include "runtime/platform/PushNotifications.h"
#include "runtime/platform/SocialSharing.h"
#include "runtime/render/HtmlText.h"
#include "runtime/startup/BuildConfig.h"
#include "table/View_Open.h"
#include "tiles/Utility_PickColor.h"
#include "ui/ControllerView.h"
#include "ui/UISoundHolder.h"

std::shared_ptr<ModelApp> DocClass::modelApp;
std::shared_ptr<ModelDevice> DocClass::modelDevice;
std::shared_ptr<ModelView> DocClass::modelView;
std::shared_ptr<Data_Users> DocClass::dataUsers;
std::shared_ptr<Data_Table> DocClass::dataTable;
std::shared_ptr<UISoundHolder> DocClass::soundEffects;
ControllerPopUps* DocClass::currentController = nullptr;

int DocClass::buildWidth = 0;
int DocClass::buildHeight = 0;
std::string DocClass::appVersion = "Version 1.0";
std::string DocClass::buildMode = "device";
bool DocClass::scDataClear = true;
bool DocClass::showStatWatcher = false;
std::string DocClass::facebookId;

const std::vector<std::string> DocClass::kSounds = {"UI_LPChoice", "UI_RollOver"};

namespace {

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

DocClass::DocClass(rt::Stage& stage) : stage_(stage) {
    name = "DocClass";
    // The runtime's stage never scales its content and is aligned top-left: the surface is
    // already as the app needs it.
    buildWidth = stage.stageWidth();
    buildHeight = stage.stageHeight();
    appVersion = "Version " + rt::Platform::current().package().version;
    rt::Log::line("app: start-up on a " + std::to_string(buildWidth) + "x" +
                  std::to_string(buildHeight) + " surface, " + appVersion);

    modelApp = std::make_shared<ModelApp>();
    modelApp->addEventListener(ModelApp::VIEW_CHANGE, this, &DocClass::selectNextView);
    modelView = std::make_shared<ModelView>();
    modelDevice = std::make_shared<ModelDevice>();

    controllerView = std::make_shared<ControllerView>(modelApp, modelView);
    controllerApp = std::make_shared<ControllerApp>(modelDevice, modelApp);
    controllerApp->addAutoOrient(stage);

    modelView->scaleTo = modelDevice->appShort / modelDevice->artCreateShort;
    rt::Log::line("app: device " + modelDevice->appCode + ", app area " +
                  std::to_string(modelDevice->appWidth) + "x" +
                  std::to_string(modelDevice->appHeight) + " at y " +
                  std::to_string(modelDevice->appMarginY) + ", scale " +
                  formatNumber(modelView->scaleTo));

    ViewRegistry::add<View_Default>("View_Default");
    ViewRegistry::add<View_KitDemo>("View_KitDemo");
    ViewRegistry::add<View_KitPage>("View_KitPage");
    ViewRegistry::add<View_Open>("View_Open");
    viewDefault = std::make_shared<View_Default>(modelView, modelDevice, controllerView);
    modelApp->currentView = viewDefault;
    viewDefault->setPosition(0, modelDevice->appMarginY);
    // The launch picture is stretched to fill the app area, whatever the screen's ratio.
    viewDefault->setWidth(modelDevice->appWidth);
    viewDefault->setHeight(modelDevice->appHeight);
    addChild(viewDefault);
    rt::Log::line("app: launch view shown");
    if (showStatWatcher) {
        statWatcher = std::make_shared<Utility_StatWatcher>(modelView);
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
    if (modelApp) modelApp->removeListenersOf(this);
    if (soundEffects) soundEffects->removeListenersOf(this);
    if (rt::Platform::hasCurrent())
        rt::Platform::current().pushNotifications().removeListenersOf(this);
}

void DocClass::loadRest() {
    dataUsers = std::make_shared<Data_Users>();
    if (scDataClear) {
        dataUsers->clearAllUsers();
        dataUsers->setupUsersFirstTime();
    }
    rt::Log::line(scDataClear ? "app: settings set to their defaults"
                              : "app: stored settings kept");
    raiseOverlay();
    modelApp->savedLayout = dataUsers->number(Data_Users::LAYOUT);

    dataTable = std::make_shared<Data_Table>();
    // A record written by hand or by another version may hold a place or a colouring the
    // table screen cannot show; the app then starts on the defaults, and the record is kept
    // as it is until the user changes the setting.
    const rt::StoreValue::List defaults = Data_Users::defaultRecord();
    modelApp->selectedElementPlace = dataUsers->number(Data_Users::PLACE);
    if (!isElementPlace(modelApp->selectedElementPlace)) {
        rt::Log::line("app: the stored place " +
                      dataUsers->entry(Data_Users::PLACE).toJson().dump() +
                      " is no element's; starting on the default");
        modelApp->selectedElementPlace = int(defaults[Data_Users::PLACE].number());
    }
    modelApp->selectedClassification = dataUsers->text(Data_Users::COLORING);
    if (!Utility_PickColor::findColoring(modelApp->selectedClassification)) {
        rt::Log::line("app: the stored colouring \"" + modelApp->selectedClassification +
                      "\" is none of the eight; starting on the default");
        modelApp->selectedClassification = defaults[Data_Users::COLORING].text();
    }
    modelApp->savedClassification = modelApp->selectedClassification;
    modelApp->tempType = dataUsers->text(Data_Users::TEMPERATURE);
    modelApp->selectedElement =
        dataTable->row(modelApp->selectedElementPlace)[Data_Table::symbol].text();
    const auto* coloring = Utility_PickColor::findColoring(modelApp->selectedClassification);
    modelApp->selectedClassificationSlot = coloring->slot;
    modelApp->selectedClassificationLegend = coloring->legend;

    soundEffects = std::make_shared<UISoundHolder>(1.0);
    soundEffects->addEventListener(UISoundHolder::DONE_SOUNDS, this, &DocClass::doneSounds);
    // The next frame shows the launch picture alone; the sounds, and the table screen after
    // them, follow it, so the launch view is really seen.
    rt::Loop& loop = rt::Loop::current();
    soundsTimer_ = loop.schedule(loop.nextFrameAt() + 1, [this] {
        soundsTimer_ = 0;
        rt::Log::line("app: loading the sounds");
        soundEffects->startLoading(kSounds);
    });
}

void DocClass::doneSounds(rt::Event&) {
    soundEffects->removeEventListener(UISoundHolder::DONE_SOUNDS, this, &DocClass::doneSounds);
    startApp();
}

void DocClass::startApp() {
    rt::Log::line("app: sounds loaded, building the first view");
    viewOpen = std::make_shared<View_Open>(modelView, modelDevice, controllerView);
    modelApp->addBreadcrumb(viewOpen->name);
    modelApp->nextView = viewOpen;
    viewOpen->setY(modelDevice->appMarginY);
    modelApp->currentView = viewDefault;
    modelApp->nextViewMethod = modelApp->slideForward(modelView->scaleTo);
    transitionViews();
    raiseOverlay();
    AnalyticsEvent::startSession();
    setupPushNotification();
}

void DocClass::selectNextView(rt::Event&) {
    const std::string& viewName = modelApp->nextViewName;
    // A switch under way owns the snapshots and the wait timer; a second one would strand
    // them on screen.
    if (modelApp->animating) {
        rt::Log::line("app: switch to " + viewName + " refused: another switch is under way");
        return;
    }
    ViewPtr view = ViewRegistry::create(ViewRegistry::kPrefix + viewName, modelView, modelDevice,
                                        controllerView);
    if (!view) {
        rt::Log::line("app: no view class named " + std::string(ViewRegistry::kPrefix) + viewName);
        return;
    }
    modelApp->addBreadcrumb(viewName);
    viewNamed = view;
    modelApp->nextView = view;
    transitionViews();
}

void DocClass::transitionViews() {
    modelApp->animating = true;
    ViewPtr current = modelApp->currentView;
    ViewPtr next = modelApp->nextView;
    const TransitionMethod& method = modelApp->nextViewMethod;
    rt::Log::line("app: switch to " + next->name + ": " + method.kind + " " + method.direction +
                  " " + formatNumber(method.duration) + " s");
    current->deactivateMe();

    auto snapshot = [](const View_BASE& first, const View_BASE* second) {
        return std::make_shared<rt::Bitmap>(
            Utility_BitmapViewConverter::convertBitmap(first, second, true));
    };
    bitmap2.reset();
    if (method.kind == "scrollLeft") {
        bitmap1 = snapshot(*current, next.get());
        bitmap1->setX(0);
    } else if (method.kind.rfind("scroll", 0) == 0) {
        bitmap1 = snapshot(*next, current.get());
        bitmap1->setX(-bitmap1->width() / 2);
    } else if (method.kind == "right") {
        bitmap1 = snapshot(*next, nullptr);
        bitmap1->setX(-bitmap1->width());
        bitmap2 = snapshot(*current, nullptr);
    } else {
        // "left", "down" and "fadeLeft" move the outgoing view away over the incoming one.
        bitmap1 = snapshot(*current, nullptr);
        bitmap2 = snapshot(*next, nullptr);
    }
    bitmap1->setY(modelDevice->appMarginY);
    if (bitmap2) {
        bitmap2->setY(modelDevice->appMarginY);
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
    modelApp->addEventListener(ModelApp::ANI_DONE, this, &DocClass::finishViews);
    controllerApp->transitionViews(bitmap1, bitmap2, modelApp->nextViewMethod);
}

void DocClass::finishViews(rt::Event&) {
    homeOpened();
    waitOneTick(&DocClass::showNextView);
}

void DocClass::showNextView(rt::Event&) {
    rt::TimerPtr done = std::move(waitTimer);
    done->stop();
    modelApp->removeEventListener(ModelApp::ANI_DONE, this, &DocClass::finishViews);
    modelApp->animating = false;
    ViewPtr view = std::move(modelApp->nextView);
    modelApp->currentView = view;
    view->setY(modelDevice->appMarginY);
    view->activateMe();
    modelApp->nextView.reset();
    addChild(view);
    raiseOverlay();
    for (rt::BitmapPtr* shot : {&bitmap1, &bitmap2}) {
        if (*shot && getChildIndex(*shot) >= 0) removeChild(*shot);
        shot->reset();
    }
    Utility_BitmapViewConverter::clearMemory();
    rt::Log::line("app: " + view->name + " is the current view");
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

void DocClass::homeOpened() {
    if (dataUsers)
        AnalyticsEvent::homeOpened(dataUsers->text(Data_Users::COLORING),
                                   dataUsers->text(Data_Users::TEMPERATURE));
}

void DocClass::activated(rt::Event&) {
    AnalyticsEvent::startSession();
    homeOpened();
}

void DocClass::deactivated(rt::Event&) {
    AnalyticsEvent::stopSession();
}

void DocClass::showAlert(const std::string& title, const std::string& message) {
    // The pop-up controller registers itself when the table screen builds it; until then an
    // alert has nowhere to go and is dropped.
    if (!currentController || !modelView) return;
    currentController->alertOpen(std::make_shared<App_Alert>(title, message, modelView->scaleTo));
}

void DocClass::setupSharing() {
    rt::SocialSharing& sharing = rt::Platform::current().socialSharing();
    if (!sharing.isSupported()) {
        rt::Log::line("app: social sharing is not supported on this platform");
        return;
    }
    // The share window checks each channel itself when it opens.
    if (sharing.isFacebookSupported()) sharing.initFacebook(facebookId, "");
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
        LeanPlum::setDeviceAttribute(event.text, LeanPlum::kAndroid);
    else
        LeanPlum::setDeviceAttribute(PushPayload::cleanIosToken(event.text), LeanPlum::kIos);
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

void DocClass::showNotification(rt::Event& event) {
    const std::string text = PushPayload::alertText(rt::PushNotifications::payload(event));
    // The text comes from outside the app: escaped, its markup shows as written and never
    // styles or breaks the alert's label.
    if (!text.empty()) showAlert("Message", rt::HtmlText::escape(text));
    rt::Platform::current().pushNotifications().setBadgeNumber(0);
}

void DocClass::resetShared() {
    AnalyticsEvent::reset();
    Utility_AnimatedTransition::reset();
    Utility_BitmapViewConverter::clearMemory();
    // Every view holds the generic controller, which holds the application model, which
    // holds the views on screen: the ring is opened here, or none of them is ever freed.
    if (modelApp) {
        modelApp->currentView.reset();
        modelApp->nextView.reset();
    }
    modelApp.reset();
    modelDevice.reset();
    modelView.reset();
    dataUsers.reset();
    dataTable.reset();
    soundEffects.reset();
    currentController = nullptr;
    buildWidth = 0;
    buildHeight = 0;
    appVersion = "Version 1.0";
    buildMode = "device";
    scDataClear = true;
    showStatWatcher = false;
    facebookId.clear();
}
