#include "popups/ControllerPopUps.h"

#include <algorithm>

#include "analytics/AnalyticsEvent.h"
#include "data/Data_Users.h"
#include "popups/App_About.h"
#include "popups/App_Alert.h"
#include "popups/App_Instructions.h"
#include "popups/App_Settings.h"
#include "popups/App_Share.h"
#include "runtime/automation/Automation.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/display/Container.h"
#include "runtime/event/PointerDispatcher.h"
#include "runtime/platform/Platform.h"
#include "runtime/render/HtmlText.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/ModelView.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"
#include "ui/UILabel.h"

namespace {

// The OK button of any of the windows.
std::shared_ptr<UIButton> okOf(const rt::DisplayObjectPtr& window) {
    // A null window fails every cast, so it gives null just as an unknown kind of window does;
    // callers must test the result.
    if (auto* w = dynamic_cast<App_Settings*>(window.get())) return w->buttonOk;
    if (auto* w = dynamic_cast<App_Instructions*>(window.get())) return w->buttonOk;
    if (auto* w = dynamic_cast<App_About*>(window.get())) return w->buttonOk;
    if (auto* w = dynamic_cast<App_Share*>(window.get())) return w->buttonOk;
    if (auto* w = dynamic_cast<App_Alert*>(window.get())) return w->buttonOk;
    return nullptr;
}

// The window's own art (the instructions' both backgrounds): while the window is closed it is
// kept packed.
std::vector<UIGraphic*> artOf(const rt::DisplayObjectPtr& window) {
    std::vector<UIGraphic*> art;
    if (auto* w = dynamic_cast<App_Settings*>(window.get())) art = {w->windowBackground.get()};
    if (auto* w = dynamic_cast<App_Instructions*>(window.get()))
        art = {w->windowBackground.get(), w->windowBackgroundMini.get()};
    if (auto* w = dynamic_cast<App_About*>(window.get())) art = {w->windowBackground.get()};
    if (auto* w = dynamic_cast<App_Share*>(window.get())) art = {w->windowBackground.get()};
    art.erase(std::remove(art.begin(), art.end(), nullptr), art.end());
    return art;
}

// Unpacks the art the window shows. It is drawn resampled as it stands, without a copy at the
// window's scale: at rest an open window is repainted only in small areas (a radio button),
// and the copy would double what the window holds.
void showArt(const rt::DisplayObjectPtr& window) {
    for (UIGraphic* art : artOf(window)) {
        if (art->parent() != window.get()) continue;
        art->unpackArt();
        art->image->setKeepsScaledCopy(false);
    }
}

void packArt(const rt::DisplayObjectPtr& window) {
    for (UIGraphic* art : artOf(window)) art->packArt();
}

// The title a window shows (drawn into its art, or an alert's own), for the screen reader.
std::string titleOf(const rt::DisplayObjectPtr& window) {
    if (dynamic_cast<App_Settings*>(window.get())) return "Settings";
    if (dynamic_cast<App_Instructions*>(window.get())) return "How to use the table";
    if (dynamic_cast<App_About*>(window.get())) return "About";
    if (dynamic_cast<App_Share*>(window.get())) return "Share";
    if (auto* a = dynamic_cast<App_Alert*>(window.get()))
        return rt::HtmlText::plainText(rt::HtmlText::parse(a->labelTitle->labelMain().htmlText()));
    return window->name;
}

// Growing, settling and shrinking each take kPopSeconds, so a window opens in 0.4 s (0 to 1.05,
// then back to 1) and closes in 0.2 s.
constexpr double kPopSeconds = 0.2;
constexpr double kOvershoot = 1.05;
constexpr double kFadeInSeconds = 0.3;
constexpr double kFadeOutSeconds = 0.2;
constexpr double kSettingsWaitMs = 100;

}  // namespace

ControllerPopUps::ControllerPopUps(AppState& appState, rt::Container* screen,
                                   std::shared_ptr<UIGraphic> blackAlpha)
    : state(appState),
      modelView(appState.modelView),
      modelApp(appState.modelApp),
      myView(screen),
      myBlackAlpha(std::move(blackAlpha)) {
    rt::Log::line("Width : " + std::to_string(state.buildWidth) +
                  "\nHeight : " + std::to_string(state.buildHeight));
    // The backdrop spans two build widths either side of the screen's origin and the margins
    // above and below, so no edge of it is ever seen. The art is a small tile of the dimming
    // colour: it is first stretched to the app area's height.
    const ModelDevice* device = state.modelDevice.get();
    const double marginY = device ? device->appMarginY : 0;
    const double artHeight =
        std::max(myBlackAlpha->height(), device ? double(device->appShort) : 0.0);
    myBlackAlpha->setY(myBlackAlpha->y() - marginY);
    myBlackAlpha->setHeight(artHeight + 2 * marginY);
    myBlackAlpha->setWidth(4.0 * state.buildWidth);
    myBlackAlpha->setX(-myBlackAlpha->width() / 2);
    // The tile is of one colour: unsmoothed it shows the same, and it needs no screen-sized
    // copy at its stretch.
    myBlackAlpha->image->setSmoothing(false);
    state.popUps = this;
}

ControllerPopUps::~ControllerPopUps() {
    if (state.popUps == this) state.popUps = nullptr;
    stopTweens();
    if (waitTimer) {
        waitTimer->stop();
        waitTimer->removeListenersOf(this);
    }
    // Every button this controller listened to is held by a window or the table screen.
    for (const auto& window : boxUps) shield(window, false);
}

// ---- arming ------------------------------------------------------------------------------

void ControllerPopUps::addPopSettings(const ButtonPtr& button, WindowMaker<App_Settings> window) {
    makeSettings_ = std::move(window);
    iconSettings_ = button;
    button->addEventListener(UIButton::CLICK, this, &ControllerPopUps::popOpen);
}

void ControllerPopUps::addPopInstructions(const ButtonPtr& button,
                                          WindowMaker<App_Instructions> window) {
    makeInstructions_ = std::move(window);
    iconInstructions_ = button;
    button->addEventListener(UIButton::CLICK, this, &ControllerPopUps::instructOpen);
}

void ControllerPopUps::addPopAbout(const ButtonPtr& button, WindowMaker<App_About> window) {
    makeAbout_ = std::move(window);
    iconAbout_ = button;
    button->addEventListener(UIButton::CLICK, this, &ControllerPopUps::aboutOpen);
}

void ControllerPopUps::addPopShare(const ButtonPtr& button, WindowMaker<App_Share> window) {
    makeShare_ = std::move(window);
    button->addEventListener(UIButton::CLICK, this, &ControllerPopUps::shareUp);
}

void ControllerPopUps::removePopSettings(const ButtonPtr& button) {
    button->removeEventListener(UIButton::CLICK, this, &ControllerPopUps::popOpen);
}

void ControllerPopUps::removePopInstructions(const ButtonPtr& button) {
    button->removeEventListener(UIButton::CLICK, this, &ControllerPopUps::instructOpen);
}

void ControllerPopUps::removePopAbout(const ButtonPtr& button) {
    button->removeEventListener(UIButton::CLICK, this, &ControllerPopUps::aboutOpen);
}

void ControllerPopUps::removePopShare(const ButtonPtr& button) {
    button->removeEventListener(UIButton::CLICK, this, &ControllerPopUps::shareUp);
}

// ---- clicks -----------------------------------------------------------------------------
// The button has run the press-arm-release protocol and is waiting for a press again, still
// in its down look.

void ControllerPopUps::popOpen(rt::Event& e) {
    state.analytics.settingsOpened();
    UIButton* b = UIButton::of(e);
    if (!b || !makeSettings_) return;
    modelApp->savedClassification = modelApp->selectedClassification;
    b->goUp();
    mySettingsWindow = makeSettings_();
    myMuteToggle = mySettingsWindow->buttonMuteCheck;
    openWindow(mySettingsWindow);
}

void ControllerPopUps::instructOpen(rt::Event& e) {
    state.analytics.helpOpened();
    UIButton* b = UIButton::of(e);
    if (!b || !makeInstructions_) return;
    b->goUp();
    myInstructionsWindow = makeInstructions_();
    openWindow(myInstructionsWindow);
}

void ControllerPopUps::aboutOpen(rt::Event& e) {
    state.analytics.infoOpened();
    UIButton* b = UIButton::of(e);
    if (!b || !makeAbout_) return;
    b->goUp();
    myAboutWindow = makeAbout_();
    openWindow(myAboutWindow);
}

void ControllerPopUps::shareUp(rt::Event& e) {
    UIButton* b = UIButton::of(e);
    if (!b || !myAboutWindow || !makeShare_) return;
    // The share button stays down while the About window shrinks away.
    openShareTarget = std::dynamic_pointer_cast<UIButton>(b->shared_from_this());
    endWindow(myAboutWindow);
}

void ControllerPopUps::okUp(rt::Event& e) {
    UIButton* b = UIButton::of(e);
    if (!b) return;
    myOkButton = std::dynamic_pointer_cast<UIButton>(b->shared_from_this());
    if (boxUp && boxUp == mySettingsWindow) {
        if (modelApp->settingsChanged()) mySettingsWindow->processing();
        removeSettingsControls();
        waitTimer = std::make_shared<rt::Timer>(kSettingsWaitMs);
        waitTimer->addEventListener(rt::Timer::TIMER, this, &ControllerPopUps::endWindowOnTick);
        waitTimer->start();
        // The window takes no input while it waits to close.
        shield(mySettingsWindow, true);
        return;
    }
    endWindow(boxUp);
}

// ---- opening -----------------------------------------------------------------------------

// Shared by every window: the icon's button (if any) is already up and listening again.
void ControllerPopUps::openWindow(const rt::DisplayObjectPtr& window) {
    boxUp = window;
    showArt(window);
    if (rt::Platform::hasCurrent()) rt::Platform::current().announce(titleOf(window));
    dispatchEvent(WINDOW_OPENING);
    fadeOnBlack();
    popIn(window);
}

void ControllerPopUps::showAlert(const std::string& title, const std::string& message) {
    alertOpen(std::make_shared<App_Alert>(state, title, message, modelView->scaleTo));
}

void ControllerPopUps::alertOpen(const std::shared_ptr<App_Alert>& alert) {
    // The window beneath (if any) stays on screen but answers nothing until the alert has
    // gone; otherwise a release of its own OK button would close the alert and leave it
    // with a disarmed OK.
    if (!boxUps.empty()) shield(boxUps.back(), true);
    openWindow(alert);
}

void ControllerPopUps::shareOpen() {
    ButtonPtr share = std::move(openShareTarget);
    openShareTarget.reset();
    share->goUp();
    myShareWindow = makeShare_();
    openWindow(myShareWindow);
}

void ControllerPopUps::popIn(const rt::DisplayObjectPtr& window) {
    shield(window, false);
    myView->addChild(window);
    tweenScaleX = rt::Tween::start(window, rt::Property::ScaleX, rt::Ease::QuadOut, 0, kOvershoot,
                                   kPopSeconds);
    tweenScaleY = rt::Tween::start(window, rt::Property::ScaleY, rt::Ease::QuadOut, 0, kOvershoot,
                                   kPopSeconds);
    tweenScaleX->onFinish = [this, window] {
        tweenScaleX = rt::Tween::start(window, rt::Property::ScaleX, rt::Ease::QuadOut, kOvershoot,
                                       1, kPopSeconds);
        tweenScaleY = rt::Tween::start(window, rt::Property::ScaleY, rt::Ease::QuadOut, kOvershoot,
                                       1, kPopSeconds);
        if (ButtonPtr ok = okOf(window))
            ok->addEventListener(UIButton::CLICK, this, &ControllerPopUps::okUp);
        if (window == mySettingsWindow) addSettingsControls();
    };
}

void ControllerPopUps::addOkEventListener(const ButtonPtr& button) {
    if (boxUp) showArt(boxUp);
    if (boxUp && std::find(boxUps.begin(), boxUps.end(), boxUp) == boxUps.end()) {
        boxUps.push_back(boxUp);
        if (rt::Platform::hasCurrent()) rt::Platform::current().announce(titleOf(boxUp));
    }
    button->addEventListener(UIButton::CLICK, this, &ControllerPopUps::okUp);
}

void ControllerPopUps::fadeOnBlack() {
    // The window is listed even when the backdrop is already shown; fadeOutBlack counts on the
    // list to know when the last window goes.
    boxUps.push_back(boxUp);
    if (myBlackAlpha->parent() == myView) {
        // A window opening while the backdrop fades out after the last close (only an alert
        // can) keeps the backdrop: the fade-out stops and the backdrop is whole again.
        if (tweenAlpha && tweenAlpha->isRunning()) {
            tweenAlpha->stop();
            myBlackAlpha->setAlpha(1);
        }
        return;
    }
    myView->addChild(myBlackAlpha);
    tweenAlpha =
        rt::Tween::start(myBlackAlpha, rt::Property::Alpha, rt::Ease::QuadIn, 0, 1, kFadeInSeconds);
}

void ControllerPopUps::fadeOutBlack(const rt::DisplayObjectPtr& closed) {
    // The closing window is the top one, except when an alert came over the settings window
    // during its wait.
    auto entry = std::find(boxUps.rbegin(), boxUps.rend(), closed);
    // A reverse iterator's base points one element past it, so next is needed before base. With
    // settings and an alert listed and settings closing, entry.base() is the alert and
    // next(entry).base() is settings, the one to erase. Only the topmost match goes.
    if (entry != boxUps.rend()) boxUps.erase(std::next(entry).base());
    // Any window left still needs the backdrop, so the fade starts only when the list is empty.
    if (!boxUps.empty()) return;
    tweenAlpha = rt::Tween::start(myBlackAlpha, rt::Property::Alpha, rt::Ease::QuadIn, 1, 0,
                                  kFadeOutSeconds);
    tweenAlpha->onFinish = [this] {
        if (myBlackAlpha->parent() == myView) myView->removeChild(myBlackAlpha);
    };
}

// ---- closing -----------------------------------------------------------------------------

void ControllerPopUps::endWindowOnTick(rt::Event&) {
    // Stopped and unhooked before closing, so that no further tick closes the window a second
    // time.
    waitTimer->stop();
    waitTimer->removeEventListener(rt::Timer::TIMER, this, &ControllerPopUps::endWindowOnTick);
    // The window that waited, even if an alert has come over it meanwhile.
    endWindow(mySettingsWindow);
}

void ControllerPopUps::endWindow(const rt::DisplayObjectPtr& closed) {
    const int layout = state.dataUsers->number(Data_Users::LAYOUT);
    if (modelApp->savedLayout != layout && myInstructionsWindow) {
        myInstructionsWindow->switchBackground();
        // Closed, it keeps the background it will show packed too.
        if (myInstructionsWindow->parent() != myView) packArt(myInstructionsWindow);
    }
    modelApp->applySettings();
    if (myOkButton) {
        myOkButton->goUp();
        myOkButton->removeEventListener(UIButton::CLICK, this, &ControllerPopUps::okUp);
        myOkButton.reset();
    }
    if (!closed) return;
    // A closing window takes no input: a second release on it must not close it twice.
    shield(closed, true);
    stopPopIn(closed);
    fadeOutBlack(closed);
    // From where it stands: a window closed while it grew shrinks from its size of the moment.
    tweenScaleX = rt::Tween::start(closed, rt::Property::ScaleX, rt::Ease::QuadOut,
                                   closed->scaleX(), 0, kPopSeconds);
    tweenScaleY = rt::Tween::start(closed, rt::Property::ScaleY, rt::Ease::QuadOut,
                                   closed->scaleY(), 0, kPopSeconds);
    tweenScaleX->onFinish = [this, closed] { shrinkEnded(closed); };
}

void ControllerPopUps::shrinkEnded(const rt::DisplayObjectPtr& closed) {
    if (closed->parent() == myView) myView->removeChild(closed);
    packArt(closed);
    // The overlay goes while the window is off screen, so it is never seen leaving.
    if (closed == mySettingsWindow) mySettingsWindow->processingDone();
    if (!boxUps.empty()) {
        // An alert closed over another window: that window is current again and answers.
        boxUp = boxUps.back();
        shield(boxUp, false);
        return;
    }
    boxUp.reset();
    dispatchEvent(WINDOWS_CLOSED);
    state.homeOpened();
    // The share button was released in the About window: the share window follows (after an
    // alert that came meanwhile, if one did).
    if (openShareTarget) shareOpen();
}

void ControllerPopUps::shield(const rt::DisplayObjectPtr& window, bool on) {
    // Blocks the window's children, not the window object itself. A null window or one that is no
    // container is passed over.
    if (auto* container = dynamic_cast<rt::Container*>(window.get()))
        container->mouseChildren = !on;
}

void ControllerPopUps::stopPopIn(const rt::DisplayObjectPtr& window) {
    // A window closed while it still grows: its pop-in stops, so that its second half neither
    // grows it back over the shrink nor arms its OK button for the next opening.
    for (rt::TweenPtr* tween : {&tweenScaleX, &tweenScaleY})
        if (*tween && (*tween)->isRunning() && (*tween)->target() == window) (*tween)->stop();
}

void ControllerPopUps::stopTweens() {
    // Pointers to the members are listed so that unset tweens can be skipped without copying any
    // of them.
    for (rt::TweenPtr* tween : {&tweenScaleX, &tweenScaleY, &tweenAlpha})
        if (*tween) (*tween)->stop();
}

// ---- settings controls -------------------------------------------------------------------

namespace {

void radioDown(const std::vector<std::shared_ptr<UIButton>>& group, UIButton& chosen) {
    // Raising the whole group first leaves only the chosen radio down, whichever was down before.
    for (const auto& radio : group) radio->goUp();
    chosen.goDown();
}

}  // namespace

void ControllerPopUps::coloringSelect(rt::Event& e) {
    UIButton* b = UIButton::of(e);
    if (!b || b->myStatus == "down") return;
    radioDown(mySettingsWindow->buttonArrayColors, *b);
    modelApp->changeClassification(b->selectionStat1.text(), int(b->selectionStat2.number()),
                                   b->selectionStat3.text());
}

void ControllerPopUps::temperatureSelect(rt::Event& e) {
    UIButton* b = UIButton::of(e);
    if (!b || b->myStatus == "down") return;
    radioDown(mySettingsWindow->buttonArrayTemp, *b);
    modelApp->changeTemperature(b->selectionStat1.text());
}

void ControllerPopUps::layoutSelect(rt::Event& e) {
    UIButton* b = UIButton::of(e);
    if (!b || b->myStatus == "down") return;
    radioDown(mySettingsWindow->buttonArrayLayout, *b);
    modelApp->changeLayout(b->selectionStat1.text());
}

void ControllerPopUps::muteToggle(rt::Event& e) {
    UIButton* b = UIButton::of(e);
    if (!b) return;
    if (b->myStatus == "down")
        b->goUp();
    else
        b->goDown();
    state.dataUsers->toggleSound();
}

void ControllerPopUps::armClicks(const std::vector<ButtonPtr>& buttons, Handler click, bool on) {
    for (const auto& b : buttons) {
        if (!b) continue;
        // The down look of a radio button or the check box is its state, not the press; any
        // press and release on the same control choose it, even if the finger left between.
        b->showsPress = false;
        b->clicksAfterLeaving = true;
        if (on)
            b->addEventListener(UIButton::CLICK, this, click);
        else
            b->removeEventListener(UIButton::CLICK, this, click);
    }
}

void ControllerPopUps::addColoringButtons() {
    armClicks(mySettingsWindow->buttonArrayColors, &ControllerPopUps::coloringSelect, true);
}
void ControllerPopUps::removeColoringButtons() {
    armClicks(mySettingsWindow->buttonArrayColors, &ControllerPopUps::coloringSelect, false);
}
void ControllerPopUps::addTemperatureButtons() {
    armClicks(mySettingsWindow->buttonArrayTemp, &ControllerPopUps::temperatureSelect, true);
}
void ControllerPopUps::removeTemperatureButtons() {
    armClicks(mySettingsWindow->buttonArrayTemp, &ControllerPopUps::temperatureSelect, false);
}
void ControllerPopUps::addLayoutButtons() {
    armClicks(mySettingsWindow->buttonArrayLayout, &ControllerPopUps::layoutSelect, true);
}
void ControllerPopUps::removeLayoutButtons() {
    armClicks(mySettingsWindow->buttonArrayLayout, &ControllerPopUps::layoutSelect, false);
}
void ControllerPopUps::addMuteToggle() {
    armClicks({myMuteToggle}, &ControllerPopUps::muteToggle, true);
}
void ControllerPopUps::removeMuteToggle() {
    armClicks({myMuteToggle}, &ControllerPopUps::muteToggle, false);
}

void ControllerPopUps::addSettingsControls() {
    // Called by popIn once the window has grown, so clicks made during the growth change nothing.
    addColoringButtons();
    addTemperatureButtons();
    addMuteToggle();
    // The layout list is empty on phones.
    addLayoutButtons();
}

void ControllerPopUps::removeSettingsControls() {
    removeColoringButtons();
    removeMuteToggle();
    removeTemperatureButtons();
    removeLayoutButtons();
}

// ---- the dump ----------------------------------------------------------------------------

namespace {

struct Control {
    const char* field;
    std::shared_ptr<UIButton> button;
};

// The icon buttons first, then the controls of the window on top.
std::vector<Control> controlsOf(const std::shared_ptr<UIButton>& settings,
                                const std::shared_ptr<UIButton>& instructions,
                                const std::shared_ptr<UIButton>& about,
                                const rt::DisplayObjectPtr& window) {
    std::vector<Control> all = {
        {"buttonSettings", settings}, {"buttonInstructions", instructions}, {"buttonAbout", about}};
    if (auto* w = dynamic_cast<App_Settings*>(window.get())) {
        for (const auto& c : std::initializer_list<Control>{
                 {"buttonRClassification", w->buttonRClassification},
                 {"buttonRMelting", w->buttonRMelting},
                 {"buttonRBoiling", w->buttonRBoiling},
                 {"buttonROutermost", w->buttonROutermost},
                 {"buttonRRadius", w->buttonRRadius},
                 {"buttonRIonRadius", w->buttonRIonRadius},
                 {"buttonRElectroneg", w->buttonRElectroneg},
                 {"buttonRIonization", w->buttonRIonization},
                 {"buttonRTempKelvin", w->buttonRTempKelvin},
                 {"buttonRTempCelsius", w->buttonRTempCelsius},
                 {"buttonRTempFarenheit", w->buttonRTempFarenheit},
                 {"buttonRLayoutTraditional", w->buttonRLayoutTraditional},
                 {"buttonRLayoutExpanded", w->buttonRLayoutExpanded},
                 {"buttonMuteCheck", w->buttonMuteCheck},
                 {"buttonOk", w->buttonOk}})
            all.push_back(c);
    } else if (auto* a = dynamic_cast<App_About*>(window.get())) {
        for (const auto& c :
             std::initializer_list<Control>{{"buttonOk", a->buttonOk},
                                            {"aboutHS", a->aboutHS},
                                            {"shareHS", a->shareHS},
                                            {"moreHS", a->moreHS},
                                            {"buttonPrivacy", a->buttonPrivacy},
                                            {"buttonTermOfUse", a->buttonTermOfUse},
                                            {"buttonCopyright", a->buttonCopyright}})
            all.push_back(c);
    } else if (auto* s = dynamic_cast<App_Share*>(window.get())) {
        for (const auto& c : std::initializer_list<Control>{{"buttonOk", s->buttonOk},
                                                            {"buttonTwitter", s->buttonTwitter},
                                                            {"buttonEmail", s->buttonEmail},
                                                            {"buttonFacebook", s->buttonFacebook}})
            all.push_back(c);
    } else if (std::shared_ptr<UIButton> ok = okOf(window)) {
        all.push_back({"buttonOk", ok});
    }
    return all;
}

// A control can be pressed now when it answers a click and a press at its centre reaches it
// (nothing covers it, no shield holds its window).
bool pressable(const UIButton& button) {
    rt::Stage* stage = button.stage();
    if (!stage || !button.hasEventListener(UIButton::CLICK)) return false;
    const rt::Rect box = button.boundsIn(stage);
    for (rt::DisplayObject* hit = rt::PointerDispatcher::hitTest(
             *stage, {box.x + box.width / 2, box.y + box.height / 2});
         hit; hit = hit->parent())
        if (hit == &button) return true;
    return false;
}

}  // namespace

bool ControllerPopUps::controlBox(const std::string& field, double box[4]) const {
    for (const Control& c : controlsOf(iconSettings_, iconInstructions_, iconAbout_, boxUp)) {
        if (!c.button || field != c.field || !pressable(*c.button)) continue;
        const rt::Rect r = c.button->boundsIn(c.button->stage());
        box[0] = r.x, box[1] = r.y, box[2] = r.width, box[3] = r.height;
        return true;
    }
    return false;
}

std::vector<std::pair<std::string, ControllerPopUps::ButtonPtr>>
ControllerPopUps::pressableControls() const {
    std::vector<std::pair<std::string, ButtonPtr>> out;
    for (const Control& c : controlsOf(iconSettings_, iconInstructions_, iconAbout_, boxUp))
        if (c.button && pressable(*c.button)) out.push_back({c.field, c.button});
    return out;
}

nlohmann::json ControllerPopUps::dumpState() const {
    nlohmann::json windows = nlohmann::json::array();
    for (const auto& w : boxUps) windows.push_back(w->name);
    nlohmann::json controls = nlohmann::json::array();
    for (const Control& c : controlsOf(iconSettings_, iconInstructions_, iconAbout_, boxUp)) {
        if (!c.button || !pressable(*c.button)) continue;
        const rt::Rect r = c.button->boundsIn(c.button->stage());
        controls.push_back({{"field", c.field},
                            {"look", c.button->myStatus == "down" ? "down" : "up"},
                            {"box", {r.x, r.y, r.width, r.height}}});
    }
    return {{"windows", windows},
            {"boxUp", boxUp ? nlohmann::json(boxUp->name) : nlohmann::json(nullptr)},
            {"processing", mySettingsWindow && mySettingsWindow->processingShown()},
            {"backdrop", myBlackAlpha->parent() == myView},
            {"controls", controls}};
}

void ControllerPopUps::registerAutomation(AppState& state) {
    state.addCommand(
        "press-control", 1, 2,
        [&state](rt::Driver& driver, const std::vector<std::string>& args) {
            ControllerPopUps* popUps = state.popUps;
            if (!popUps) return std::string("the table screen is not built");
            double box[4];
            if (!popUps->controlBox(args[0], box))
                return "no control " + args[0] + " can be pressed now";
            driver.press(box[0] + box[2] / 2, box[1] + box[3] / 2);
            // Sliding off: to the screen's corner, where no control stands.
            if (args.size() == 2) driver.move(0, 0);
            driver.release();
            return std::string();
        },
        [](const std::vector<std::string>& args) {
            return args.size() == 2 && args[1] != "off"
                       ? "the second argument can only be \"off\": " + args[1]
                       : std::string();
        });
    state.addDumpSection(
        "popups", [&state] { return state.popUps ? state.popUps->dumpState() : nlohmann::json(); });
}
