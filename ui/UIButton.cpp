#include "ui/UIButton.h"

#include "runtime/display/Stage.h"
#include "runtime/event/PointerDispatcher.h"

namespace {

std::shared_ptr<UIGraphic> imageOrNone(const UILook& look, const std::string& artName,
                                       double scaleTo) {
    return artName.empty() ? nullptr : std::make_shared<UIGraphic>(look, artName, scaleTo);
}

}  // namespace

UIButton::UIButton(const UILook& look, const std::string& up, const std::string& down,
                   const std::string& labelText, const std::string& font,
                   const std::string& fontDown, const std::string& icon, const std::string& iconPos,
                   double scaleTo, const std::string& disabled, const std::string& selected) {
    name = up;
    upBox = std::make_shared<UIGraphic>(look, up, scaleTo);
    downBox = imageOrNone(look, down, scaleTo);
    selectedBox = imageOrNone(look, selected, scaleTo);
    disabledBox = imageOrNone(look, disabled, scaleTo);
    addChild(upBox);

    if (!labelText.empty() && !font.empty()) {
        myLabel = std::make_shared<UILabel>(labelText, font, scaleTo);
        myLabelDown =
            std::make_shared<UILabel>(labelText, fontDown.empty() ? font : fontDown, scaleTo);
    }
    myIcon = imageOrNone(look, icon, scaleTo);
    if (myIcon) addChild(myIcon);

    double upWidth = upBox->width();
    double upHeight = upBox->height();
    if (myLabel) {
        for (const auto& label : {myLabel, myLabelDown})
            label->setPosition((upWidth - myLabel->width()) / 2 + 2,
                               (upHeight - myLabel->height()) / 2);
        addChild(myLabel);
    }
    if (myIcon && iconPos == "center") {
        myIcon->setPosition((upWidth - myIcon->width()) / 2, (upHeight - myIcon->height()) / 2);
    } else if (myIcon && iconPos == "right") {
        const int margin = look.margin;
        myIcon->setPosition(upWidth - myIcon->width() - margin,
                            (upHeight - myIcon->height()) / 2 - 1);
        if (myLabel)
            for (const auto& label : {myLabel, myLabelDown}) label->setX(margin);
    }
}

rt::Rect UIButton::faceBoundsIn(const rt::DisplayObject* space) const {
    // Half opaque: the edge of the face as drawn, not the shadow's faint fringe.
    constexpr uint8_t kSolid = 128;
    rt::Rect out;
    for (int i = 0; i < numChildren(); ++i) {
        const rt::DisplayObjectPtr child = getChildAt(i);
        rt::Rect r = child->boundsIn(space);
        const bool look =
            child == upBox || child == downBox || child == selectedBox || child == disabledBox;
        if (look) {
            const auto& image = static_cast<const UIGraphic&>(*child).image;
            if (image && image->bitmapData())
                r = image->rectIn(image->bitmapData()->opaqueBounds(kSolid), space);
        }
        if (!r.empty()) out = out.empty() ? r : out.united(r);
    }
    return out.empty() ? boundsIn(space) : out;
}

void UIButton::showLook(const std::shared_ptr<UIGraphic>& look) {
    for (const auto& other : {upBox, downBox, selectedBox, disabledBox})
        if (other && other != look && getChildIndex(other) >= 0) removeChild(other);
    if (look) addChildAt(look, 0);
}

void UIButton::showLabel(const std::shared_ptr<UILabel>& shown,
                         const std::shared_ptr<UILabel>& hidden) {
    if (!shown) return;
    int index = getChildIndex(hidden);
    if (index < 0) return;  // the label is already the one asked for
    removeChild(hidden);
    addChildAt(shown, index);
}

void UIButton::goDown() {
    myStatus = "down";
    showLook(downBox ? downBox : upBox);
    showLabel(myLabelDown, myLabel);
}

void UIButton::goUp() {
    myStatus = "up";
    showLook(upBox);
    showLabel(myLabel, myLabelDown);
}

void UIButton::goSelected() {
    if (selectedBox) showLook(selectedBox);
}

void UIButton::goDisabled() {
    if (disabledBox) showLook(disabledBox);
}

UIButton* UIButton::of(rt::Event& e) {
    return dynamic_cast<UIButton*>(e.currentTarget);
}

void UIButton::onCallback(std::function<void()> handler) {
    myHandler = std::move(handler);
    // Armed once: the listener calls whichever handler is set at the click.
    addListener(CLICK, this, "callback", [this](rt::Event&) {
        goUp();
        // A copy: the handler may replace itself through onCallback while it runs.
        if (auto h = myHandler) h();
    });
}

void UIButton::listenersChanged(rt::EventKind kind) {
    if (kind != CLICK) return;
    if (hasEventListener(CLICK)) {
        if (!armed_) addEventListener(rt::PointerEvent::PRESS, this, &UIButton::onPress);
    } else {
        // Nobody listens: no look changes and no press in progress.
        removeEventListener(rt::PointerEvent::PRESS, this, &UIButton::onPress);
        disarm();
    }
}

void UIButton::disarm() {
    armed_ = false;
    releaseAnywhere_.remove();
    removeEventListener(rt::PointerEvent::LEAVE, this, &UIButton::onLeave);
    removeEventListener(rt::PointerEvent::RELEASE, this, &UIButton::onRelease);
    if (hasEventListener(CLICK))
        addEventListener(rt::PointerEvent::PRESS, this, &UIButton::onPress);
}

void UIButton::onPress(rt::Event&) {
    removeEventListener(rt::PointerEvent::PRESS, this, &UIButton::onPress);
    armed_ = true;
    addEventListener(rt::PointerEvent::LEAVE, this, &UIButton::onLeave);
    addEventListener(rt::PointerEvent::RELEASE, this, &UIButton::onRelease);
    if (clicksAfterLeaving && stage())
        releaseAnywhere_ = stage()->on(rt::PointerEvent::RELEASE, [this](rt::Event&) { disarm(); });
    if (showsPress) goDown();
}

void UIButton::onLeave(rt::Event&) {
    if (clicksAfterLeaving) return;
    disarm();
    if (showsPress) goUp();
}

void UIButton::onRelease(rt::Event&) {
    disarm();
    // A pressed look taken away meanwhile (a window reset it) takes the click with it.
    if (showsPress && myStatus != "down") return;
    dispatchEvent(CLICK);
}
