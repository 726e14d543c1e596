#include "popups/App_Alert.h"

#include <algorithm>
#include <vector>

#include "popups/WindowLayout.h"
#include "state/AppState.h"
#include "state/ModelDevice.h"

App_Alert::App_Alert(const AppState& state, const std::string& title, const std::string& message,
                     double scaleTo) {
    const UILook look = state.look();
    name = "App_Alert";
    const ModelDevice& device = *state.modelDevice;
    const bool tablet = look.tablet();
    setPosition(device.appLong / 2.0, device.appShort / 2.0);

    windowBackground = std::make_shared<UIGraphic>(look, "windowAlert", scaleTo);
    WindowLayout::centreOnOrigin(*windowBackground);
    const double h = windowBackground->height();
    buttonOk = std::make_shared<UIButton>(look, "ok_up", "ok_down", "", "", "", "", "", scaleTo);
    WindowLayout::centreAt(*buttonOk, 0, 0.24 * h);

    const double labelScale = tablet ? 1.5 * scaleTo : scaleTo;
    labelTitle = std::make_shared<UILabel>(title, "C_large", labelScale);
    // The tablet title is stretched sideways on top of its larger size.
    if (tablet) labelTitle->setScaleX(labelTitle->scaleX() * 1.5);
    labelTitle->setPosition(-labelTitle->width() / 2, -0.3 * h);
    labelMessage = std::make_shared<UILabel>(message, "C_mid", labelScale);
    labelMessage->setPosition(-labelMessage->width() / 2, -0.65 * labelMessage->height());
    fitMessage(message, labelTitle->y() + labelTitle->height(), buttonOk->y());

    addChild(windowBackground);
    addChild(buttonOk);
    addChild(labelTitle);
    addChild(labelMessage);
}

void App_Alert::fitMessage(const std::string& message, double roomTop, double roomBottom) {
    const double room = roomBottom - roomTop;
    const auto fits = [&] {
        return labelMessage->y() >= roomTop &&
               labelMessage->y() + labelMessage->height() <= roomBottom;
    };
    if (room <= 0 || fits()) return;
    // A message too tall for the room between the title and the button (a long notification)
    // is shrunk into it, down to a size still easy to read; what is still too long then is
    // cut at a word and ends in an ellipsis. Cuts fall on spaces, which no tag or entity
    // holds, so the markup stays whole.
    constexpr double kSmallest = 0.6;
    const double scale = labelMessage->scaleX();
    const double fit = room / labelMessage->height();
    labelMessage->setScale(scale * std::max(fit, kSmallest));
    if (fit < kSmallest) {
        std::vector<size_t> cuts;
        for (size_t i = message.find(' '); i != std::string::npos; i = message.find(' ', i + 1))
            cuts.push_back(i);
        size_t lo = 0, hi = cuts.size();  // the most words that fit: at least lo, at most hi
        while (lo < hi) {
            const size_t mid = (lo + hi + 1) / 2;
            labelMessage->newText(message.substr(0, cuts[mid - 1]) + "&#8230;");
            if (labelMessage->height() <= room)
                lo = mid;
            else
                hi = mid - 1;
        }
        labelMessage->newText(lo > 0 ? message.substr(0, cuts[lo - 1]) + "&#8230;" : "&#8230;");
    }
    WindowLayout::centreAt(*labelMessage, 0, (roomTop + roomBottom) / 2);
}
