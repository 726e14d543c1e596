#include "app/DocClass.h"

#include <cstdio>

#include "analytics/AnalyticsEvent.h"
#include "app/ControllerApp.h"
#include "app/ModelApp.h"
#include "app/ModelDevice.h"
#include "app/ModelView.h"
#include "app/Utility_AnimatedTransition.h"
#include "app/Utility_BitmapViewConverter.h"
#include "app/ViewRegistry.h"
#include "app/View_Default.h"
#include "app/PushPayload.h"
#include "app/View_Empty.h"
#include "analytics/AppInfo.h"
#include "analytics/LeanPlum.h"
#include "popups/App_Alert.h"
#include "popups/ControllerPopUps.h"
#include "runtime/platform/BuildConfig.h"
#include "runtime/platform/PushNotifications.h"
#include "runtime/render/HtmlText.h"
#include "data/Data_Table.h"
#include "data/Data_Users.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/Platform.h"
#include "runtime/platform/SocialSharing.h"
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
std::string DocClass::facebookId;

const std::vector<std::string> DocClass::kSounds = {"UI_LPChoice", "UI_RollOver"};

namespace {

// Usage reports of the start-up, through the analytics facade.
void startSession() { AnalyticsEvent::startSession(); }
void stopSession() { AnalyticsEvent::stopSession(); }
void reportHomeOpened(const std::string& coloring, const std::string& temperature) {
    AnalyticsEvent::homeOpened(coloring, temperature);
}

// The symbol of the element at a place; "" for a place outside the table (a stored record
// written by hand or by another version).
std::string symbolAt(const Data_Table& table, int place) {
    if (place < 1 || place > int(table.ptData.size())) return "";
    return table.ptData[size_t(place - 1)][Data_Table::symbol].text();
}

std::string formatNumber(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", seconds);
    return text;
}

}  // namespace

const std::vector<DocClass::Coloring>& DocClass::colorings() {
    static const std::vector<Coloring> table = {
        {"classification", 17, "legendClassify"},
        {"melting", 6, "legendMeltingPoint"},
        {"boiling", 7, "legendBoilingPoint"},
        {"orbital", 8, "legendOutermost"},
        {"radius", 9, "legendAtomicRadius"},
        {"ion_radius", 11, "legendIonRadius"},
        {"electronegativity", 10, "legendElectronegativity"},
        {"ionization", 12, "legendIonizationEnergy"},
    };
    return table;
}

const DocClass::Coloring* DocClass::coloringFor(const std::string& key) {
    for (const Coloring& c : colorings())
        if (key == c.key) return &c;
    return nullptr;
}

DocClass::DocClass(rt::Stage& stage) : stage_(stage) {
    name = "DocClass";
    // The runtime's stage never scales its content and is aligned top-left: the surface is
    // already as the app needs it.
    buildWidth = stage.stageWidth();
    buildHeight = stage.stageHeight();
    appVersion = "Version " + rt::Platform::current().package().version;
    rt::Log::line("app: start-up on a " + std::to_string(buildWidth) + "x" + std::to_string(buildHeight) +
                  " surface, " + appVersion);

    modelApp = std::make_shared<ModelApp>();
    modelApp->addEventListener(ModelApp::VIEW_CHANGE, this, &DocClass::selectNextView);
    modelView = std::make_shared<ModelView>();
    modelDevice = std::make_shared<ModelDevice>();

    controllerView = std::make_shared<ControllerView>(modelApp, modelView);
    controllerApp = std::make_shared<ControllerApp>(modelDevice, modelApp);
    controllerApp->addAutoOrient(stage);

    modelView->scaleTo = modelDevice->appShort / modelDevice->artCreateShort;
    rt::Log::line("app: device " + modelDevice->appCode + ", app area " + std::to_string(modelDevice->appWidth) +
                  "x" + std::to_string(modelDevice->appHeight) + " at y " + std::to_string(modelDevice->appMarginY) +
                  ", scale " + formatNumber(modelView->scaleTo));

    ViewRegistry::add<View_Default>("View_Default");
    ViewRegistry::add<View_Empty>("View_Empty");
    viewDefault = std::make_shared<View_Default>(modelView, modelDevice, controllerView);
    modelApp->currentView = viewDefault;
    viewDefault->setPosition(0, modelDevice->appMarginY);
    // The launch picture is stretched to fill the app area, whatever the screen's ratio.
    viewDefault->setWidth(modelDevice->appWidth);
    viewDefault->setHeight(modelDevice->appHeight);
    addChild(viewDefault);
    rt::Log::line("app: launch view shown");

    setupSharing();

    rt::Platform& platform = rt::Platform::current();
    platform.addEventListener(rt::Platform::ACTIVATE, this, &DocClass::activated);
    platform.addEventListener(rt::Platform::DEACTIVATE, this, &DocClass::deactivated);

    loadRest();
}

DocClass::~DocClass() {
    if (rt::Platform::hasCurrent()) rt::Platform::current().removeListenersOf(this);
    if (modelApp) modelApp->removeListenersOf(this);
    if (soundEffects) soundEffects->removeListenersOf(this);
    if (rt::Platform::hasCurrent()) rt::Platform::current().pushNotifications().removeListenersOf(this);
}

void DocClass::loadRest() {
    dataUsers = std::make_shared<Data_Users>();
    if (scDataClear) {
        dataUsers->clearAllUsers();
        dataUsers->setupUsersFirstTime();
    }
    rt::Log::line(scDataClear ? "app: settings set to their defaults" : "app: stored settings kept");
    raiseOverlay();
    modelApp->savedLayout = dataUsers->number(Data_Users::LAYOUT);

    dataTable = std::make_shared<Data_Table>();
    modelApp->selectedElementPlace = dataUsers->number(Data_Users::PLACE);
    modelApp->selectedClassification = dataUsers->text(Data_Users::COLORING);
    modelApp->savedClassification = modelApp->selectedClassification;
    modelApp->tempType = dataUsers->text(Data_Users::TEMPERATURE);
    modelApp->selectedElement = symbolAt(*dataTable, modelApp->selectedElementPlace);
    if (const Coloring* coloring = coloringFor(modelApp->selectedClassification)) {
        modelApp->selectedClassificationSlot = coloring->slot;
        modelApp->selectedClassificationLegend = coloring->legend;
    } else {
        // A record written by hand or by another version; it is not repaired.
        rt::Log::line("app: the stored colouring \"" + modelApp->selectedClassification + "\" is none of the eight");
    }

    soundEffects = std::make_shared<UISoundHolder>(1.0);
    soundEffects->addEventListener(UISoundHolder::DONE_SOUNDS, this, &DocClass::doneSounds);
    rt::Log::line("app: loading the sounds");
    soundEffects->startLoading(kSounds);
}

void DocClass::doneSounds(rt::Event&) {
    soundEffects->removeEventListener(UISoundHolder::DONE_SOUNDS, this, &DocClass::doneSounds);
    startApp();
}

void DocClass::startApp() {
    rt::Log::line("app: sounds loaded, building the first view");
    viewOpen = std::make_shared<View_Empty>(modelView, modelDevice, controllerView);
    modelApp->addBreadcrumb(viewOpen->name);
    modelApp->nextView = viewOpen;
    viewOpen->setY(modelDevice->appMarginY);
    modelApp->currentView = viewDefault;
    modelApp->nextViewMethod = {"left", "away", "easeIn", modelApp->transitionSpeed * modelView->scaleTo};
    transitionViews();
    raiseOverlay();
    startSession();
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
    ViewPtr view = ViewRegistry::create(ViewRegistry::kPrefix + viewName, modelView, modelDevice, controllerView);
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
    rt::Log::line("app: switch to " + next->name + ": " + method.kind + " " + method.direction + " " +
                  formatNumber(method.duration) + " s");
    current->deactivateMe();

    auto snapshot = [](const View_BASE& first, const View_BASE* second) {
        return std::make_shared<rt::Bitmap>(Utility_BitmapViewConverter::convertBitmap(first, second, true));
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
    if (dataUsers) reportHomeOpened(dataUsers->text(Data_Users::COLORING), dataUsers->text(Data_Users::TEMPERATURE));
}

void DocClass::activated(rt::Event&) {
    startSession();
    homeOpened();
}

void DocClass::deactivated(rt::Event&) { stopSession(); }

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
        push.registerWithStyles({rt::PushNotifications::Style::Alert, rt::PushNotifications::Style::Badge,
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

void DocClass::onNotificationReceivedInForeground(rt::Event& event) { showNotification(event); }

void DocClass::onNotificationReceivedInBackground(rt::Event& event) { showNotification(event); }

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
    facebookId.clear();
}
