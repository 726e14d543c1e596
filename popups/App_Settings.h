// The settings window: eight colouring radios, three temperature radios, on tablets two
// layout radios, the sound check box and the OK button over the window art, which carries
// every caption. The window handles no input itself: the pop-up controller arms its controls
// and answers them. While a changed colouring or layout is applied after OK, a processing
// overlay stands in place of the OK button. Built once by the table screen and reused; the
// controls keep the states the user left, and are set from the models only here.
#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Container.h"
#include "ui/UIButton.h"
#include "ui/UIGraphic.h"

class AppState;

class App_Settings : public rt::Container {
  public:
    using ButtonPtr = std::shared_ptr<UIButton>;

    App_Settings(AppState& state, double scaleTo);

    // Takes the OK button off and shows the overlay in its place.
    void processing();
    // Puts the OK button back and takes the overlay away; nothing when OK is already shown.
    void processingDone();
    bool processingShown() const;

    std::shared_ptr<UIGraphic> windowBackground;
    ButtonPtr buttonRClassification, buttonRMelting, buttonRBoiling, buttonROutermost;
    ButtonPtr buttonRRadius, buttonRIonRadius, buttonRElectroneg, buttonRIonization;
    ButtonPtr buttonRTempKelvin, buttonRTempCelsius, buttonRTempFarenheit;
    ButtonPtr buttonRLayoutTraditional, buttonRLayoutExpanded;  // tablets only
    ButtonPtr buttonMuteCheck;
    ButtonPtr buttonOk;
    std::shared_ptr<UIGraphic> processingWhite;
    std::shared_ptr<UIGraphic> processingMessage;

    std::vector<ButtonPtr> buttonArrayColors;  // in the order of the colourings
    std::vector<ButtonPtr> buttonArrayTemp;    // kelvin, celsius, fahrenheit
    std::vector<ButtonPtr> buttonArrayLayout;  // traditional, expanded; empty on phones
};
