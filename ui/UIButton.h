// A button built from packaged art: an image per look (up, and where given down, selected,
// disabled), an optional label with its down-styled twin, an optional icon, and the one
// press-arm-release protocol of the app: while anyone listens for CLICK, a press shows the
// down look and arms, leaving shows the up look and disarms, and a release on the armed
// button raises CLICK. The click leaves the down look on: its listener shows what the click
// did (most go up at once; one that leads away keeps it for the picture of the view going).
// The open fields carry a button's meaning for the controllers that read them back.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/event/ListenerHandle.h"
#include "runtime/store/LocalStore.h"
#include "ui/TransitionMethod.h"
#include "ui/UIGraphic.h"
#include "ui/UILabel.h"

class UIButton : public rt::Container {
  public:
    // A press and a release on the button without leaving it in between.
    static constexpr rt::EventKind CLICK = rt::EventKind::Click;

    // Empty names and texts count as absent. `iconPos` is "center" or "right"; any other
    // value leaves the icon at the top-left corner.
    UIButton(const UILook& look, const std::string& up, const std::string& down,
             const std::string& labelText, const std::string& font, const std::string& fontDown,
             const std::string& icon, const std::string& iconPos, double scaleTo,
             const std::string& disabled = "", const std::string& selected = "");

    void goDown();
    void goUp();
    // Only for buttons built with those images.
    void goSelected();
    void goDisabled();
    // Shows the up look and calls `handler` on every click; a later call replaces the
    // handler.
    void onCallback(std::function<void()> handler);
    // The button an event was raised on (its click, or a pointer event it heard); null for
    // any other object.
    static UIButton* of(rt::Event& e);
    // Whether a press is in progress: pressed, not left, not released yet.
    bool armed() const { return armed_; }
    // What a person sees as the button, in `space`: the solid part of the look shown (its
    // soft shadow and clear margin left out) with the label and icon. The icon buttons' art
    // has a wide clear margin, so their whole boxes overlap.
    rt::Rect faceBoundsIn(const rt::DisplayObject* space) const;

    std::shared_ptr<UIGraphic> upBox;
    std::shared_ptr<UIGraphic> downBox;
    std::shared_ptr<UIGraphic> selectedBox;
    std::shared_ptr<UIGraphic> disabledBox;
    std::shared_ptr<UILabel> myLabel;
    std::shared_ptr<UILabel> myLabelDown;
    std::shared_ptr<UIGraphic> myIcon;
    std::function<void()> myHandler;
    std::string myStatus;  // "down", "up", or empty until one of them runs
    // Whether the protocol shows the down look on a press and the up look on leaving; the
    // radio buttons and check boxes show their state in those looks instead.
    bool showsPress = true;
    // Whether a release on the button after the finger left it and came back still clicks
    // (the settings window's radios and check box take any press and release on the same
    // control); a release anywhere else ends the press.
    bool clicksAfterLeaving = false;

    std::string nextName;
    TransitionMethod nextTransition;
    rt::StoreValue nextStat1;
    rt::StoreValue nextStat2;
    rt::StoreValue nextStat3;
    bool nextForwardLoad = false;
    bool nextBackLoad = false;
    rt::StoreValue selectionStat1;
    rt::StoreValue selectionStat2;
    rt::StoreValue selectionStat3;

  protected:
    void listenersChanged(rt::EventKind kind) override;

  private:
    // Puts `look` at the bottom and takes the other looks away.
    void showLook(const std::shared_ptr<UIGraphic>& look);
    void showLabel(const std::shared_ptr<UILabel>& shown, const std::shared_ptr<UILabel>& hidden);
    void onPress(rt::Event&);
    void onLeave(rt::Event&);
    void onRelease(rt::Event&);
    // Stops waiting for leave and release; waits for a press while anyone listens for CLICK.
    void disarm();

    bool armed_ = false;  // pressed, waiting for leave or release
    // While a press that may leave and come back is in progress: a release anywhere on the
    // stage ends it (the button's own release, bubbling up, comes first).
    rt::ListenerHandle releaseAnywhere_;
};
