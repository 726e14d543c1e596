#include "popups/App_Settings.h"

#include <algorithm>

#include "data/Data_Users.h"
#include "popups/WindowLayout.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "tiles/Utility_PickColor.h"

namespace {

// Where a control's centre sits, in fractions of the background's width and height.
struct Spot {
    double phoneX, phoneY, tabletX, tabletY;
};

// The colourings in window order, with their places; the row fractions carry the art's
// 0.003 offset.
struct ColoringRadio {
    std::shared_ptr<UIButton> App_Settings::*field;
    const char* key;
    Spot spot;
};
const ColoringRadio kColorings[] = {
    {&App_Settings::buttonRClassification, "classification", {-0.427, -0.147, -0.43, -0.165}},
    {&App_Settings::buttonRMelting, "melting", {-0.427, -0.030, -0.43, -0.063}},
    {&App_Settings::buttonRBoiling, "boiling", {-0.427, 0.0863, -0.43, 0.035}},
    {&App_Settings::buttonROutermost, "orbital", {-0.427, 0.203, -0.43, 0.139}},
    {&App_Settings::buttonRRadius, "radius", {-0.177, -0.147, -0.25, -0.165}},
    {&App_Settings::buttonRIonRadius, "ion_radius", {-0.177, -0.030, -0.25, -0.063}},
    {&App_Settings::buttonRElectroneg, "electronegativity", {-0.177, 0.0863, -0.25, 0.035}},
    {&App_Settings::buttonRIonization, "ionization", {-0.177, 0.203, -0.25, 0.139}},
};

struct KeyRadio {
    std::shared_ptr<UIButton> App_Settings::*field;
    const char* key;
    Spot spot;
};
const KeyRadio kTemperatures[] = {
    {&App_Settings::buttonRTempKelvin, "kelvin", {0.198, -0.147, 0.00375, -0.165}},
    {&App_Settings::buttonRTempCelsius, "celsius", {0.198, -0.030, 0.00375, -0.063}},
    {&App_Settings::buttonRTempFarenheit, "farenheit", {0.198, 0.0863, 0.00375, 0.035}},
};
const KeyRadio kLayouts[] = {
    {&App_Settings::buttonRLayoutTraditional, "traditional", {0, 0, 0.23, -0.165}},
    {&App_Settings::buttonRLayoutExpanded, "expanded", {0, 0, 0.23, 0.22}},
};
const Spot kMuteCheck = {0.245, 0.335, -0.00375, 0.3333333};
const Spot kOk = {0, 0.333333, -0.10375, 0.333333};

std::shared_ptr<UIButton> radio(const UILook& look, double scaleTo) {
    return std::make_shared<UIButton>(look, "radio_up", "radio_selected", "", "", "", "", "",
                                      scaleTo);
}

}  // namespace

App_Settings::App_Settings(AppState& state, double scaleTo) {
    const UILook look = state.look();
    name = "App_Settings";
    const bool tablet = look.tablet();
    const Data_Users& users = *state.dataUsers;

    windowBackground = std::make_shared<UIGraphic>(look, "windowSettings", scaleTo);
    for (const ColoringRadio& c : kColorings) {
        auto button = radio(look, scaleTo);
        const Utility_PickColor::Coloring* coloring = Utility_PickColor::findColoring(c.key);
        button->selectionStat1 = rt::StoreValue(std::string(coloring->key));
        button->selectionStat2 = rt::StoreValue(double(coloring->slot));
        button->selectionStat3 = rt::StoreValue(std::string(coloring->legend));
        this->*c.field = button;
    }
    for (const KeyRadio& t : kTemperatures) {
        this->*t.field = radio(look, scaleTo);
        (this->*t.field)->selectionStat1 = rt::StoreValue(std::string(t.key));
    }
    if (tablet) {
        for (const KeyRadio& l : kLayouts) {
            this->*l.field = radio(look, scaleTo);
            (this->*l.field)->selectionStat1 = rt::StoreValue(std::string(l.key));
        }
    }
    buttonMuteCheck =
        std::make_shared<UIButton>(look, "check_up", "check_down", "", "", "", "", "", scaleTo);
    if (users.number(Data_Users::SOUND_OFF) == 0) buttonMuteCheck->goDown();
    buttonOk = std::make_shared<UIButton>(look, "ok_up", "ok_down", "", "", "", "", "", scaleTo);

    const double w = windowBackground->width();
    const double h = windowBackground->height();
    auto place = [&](UIButton& control, const Spot& spot) {
        if (tablet)
            WindowLayout::centreAt(control, spot.tabletX * w, spot.tabletY * h);
        else
            WindowLayout::centreAt(control, spot.phoneX * w, spot.phoneY * h);
    };
    for (const ColoringRadio& c : kColorings) place(*(this->*c.field), c.spot);
    for (const KeyRadio& t : kTemperatures) place(*(this->*t.field), t.spot);
    if (tablet)
        for (const KeyRadio& l : kLayouts) place(*(this->*l.field), l.spot);
    place(*buttonMuteCheck, kMuteCheck);
    place(*buttonOk, kOk);
    WindowLayout::centreOnOrigin(*windowBackground);

    processingWhite = std::make_shared<UIGraphic>(look, "processingWhite", scaleTo);
    processingMessage = std::make_shared<UIGraphic>(look, "processing", scaleTo);
    // Stretched over most of the window for the moment before it closes: a copy at that
    // stretch (4 MB on a 2x tablet) would be made for a picture drawn once.
    processingWhite->image->setKeepsScaledCopy(false);
    if (tablet) {
        processingWhite->setWidth(0.9 * w);
        processingWhite->setHeight(0.7 * h);
        WindowLayout::centreAt(*processingWhite, 0, 0.05 * h);
        WindowLayout::centreAt(*processingMessage, 0, 0.333333 * h);
        processingMessage->setX(-0.333 * processingWhite->width());
    } else {
        // Across the whole body, centred: placed off-centre it left the end of the window's
        // divider line showing beside it.
        processingWhite->setWidth(std::max(processingWhite->width(), 0.9 * w));
        WindowLayout::centreAt(*processingWhite, 0, 0.05 * h);
        WindowLayout::centreAt(*processingMessage, 0, 0.333333 * h);
    }

    addChild(windowBackground);
    for (const ColoringRadio& c : kColorings) {
        addChild(this->*c.field);
        buttonArrayColors.push_back(this->*c.field);
    }
    for (const KeyRadio& t : kTemperatures) {
        addChild(this->*t.field);
        buttonArrayTemp.push_back(this->*t.field);
    }
    if (tablet) {
        for (const KeyRadio& l : kLayouts) {
            addChild(this->*l.field);
            buttonArrayLayout.push_back(this->*l.field);
        }
    }
    addChild(buttonMuteCheck);

    const std::string& coloring = state.modelApp->selectedClassification;
    for (const auto& button : buttonArrayColors) {
        if (button->selectionStat1.text() == coloring) {
            button->goDown();
            break;
        }
    }
    const std::string temperature = users.text(Data_Users::TEMPERATURE);
    for (const auto& button : buttonArrayTemp) {
        if (button->selectionStat1.text() == temperature) {
            button->goDown();
            break;
        }
    }
    if (tablet)
        (users.number(Data_Users::LAYOUT) == 0 ? buttonRLayoutTraditional : buttonRLayoutExpanded)
            ->goDown();

    addChild(buttonOk);
}

void App_Settings::processing() {
    if (getChildIndex(buttonOk) >= 0) removeChild(buttonOk);
    addChild(processingWhite);
    addChild(processingMessage);
}

void App_Settings::processingDone() {
    if (getChildIndex(buttonOk) >= 0) return;
    addChild(buttonOk);
    if (getChildIndex(processingMessage) >= 0) removeChild(processingMessage);
    if (getChildIndex(processingWhite) >= 0) removeChild(processingWhite);
}

bool App_Settings::processingShown() const {
    return getChildIndex(processingMessage) >= 0;
}
