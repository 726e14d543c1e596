// The generic view controller handed to every view: it attaches ready-made behaviours to
// buttons, lists, segmented controls and action sheets (forward and backward navigation
// between views, selection, an action sheet that slides up from below the screen, and the
// record-keeping buttons). Each `add...` listens for the clicks of the widget's buttons (the
// button runs the press-arm-release protocol itself) and the matching `remove...` takes
// exactly those listeners away again.
// The controller must outlive the widgets it has armed: start-up makes one for the whole
// run.
#pragma once

#include <map>
#include <memory>

#include "runtime/event/Event.h"
#include "runtime/tween/Tween.h"
#include "ui/TransitionMethod.h"

class ModelApp;
class ModelView;
class ViewRegistry;
class ModelDevice;
class UIButton;
class UIScrollList;
class UISegmented;
class UIActionSheet;

class ControllerView {
  public:
    // `views`: the classes a backward switch may build. The device model gives the screen's
    // height the action sheets slide up from (none: 0).
    ControllerView(const ViewRegistry& views, std::shared_ptr<ModelApp> modelApp,
                   std::shared_ptr<ModelView> modelView,
                   std::shared_ptr<ModelDevice> modelDevice = nullptr);

    const std::shared_ptr<ModelApp>& modelApp() const { return modelApp_; }
    const std::shared_ptr<ModelView>& modelView() const { return modelView_; }

    using ButtonPtr = std::shared_ptr<UIButton>;

    // A click hands the button's selectionStat1 to the view model (setMySelection1).
    void addSelection(const ButtonPtr& button);
    // A click switches to the view in the button's nextName with its nextTransition.
    void addForward(const ButtonPtr& button);
    void removeForward(const ButtonPtr& button);
    // Points the button at the view shown before the present one; a click goes back there
    // and detaches the behaviour. Attach it once the present view's name is in the
    // breadcrumbs (the switch to a view adds it).
    void addBackward(const ButtonPtr& button);
    void removeBackward(const ButtonPtr& button);
    // Button i leads forward to the list's link name i with the given transition.
    void addScrollListViewChange(const std::shared_ptr<UIScrollList>& list,
                                 const TransitionMethod& transition);
    // Segment i selects the control's link name i.
    void addSegmentedListSelection(const std::shared_ptr<UISegmented>& segmented);
    // A click on the button slides the sheet up into the button's parent from just below the
    // screen; a click on the sheet's first button slides it down again.
    void addActionSheet(const ButtonPtr& button, const std::shared_ptr<UIActionSheet>& sheet);
    void removeActionSheet(const ButtonPtr& button, const std::shared_ptr<UIActionSheet>& sheet);
    // A click asks the settings store to save the user's data.
    void addSaveData(const ButtonPtr& button);
    void removeSaveData(const ButtonPtr& button);
    // Shows the down look while pressed; the release does nothing.
    void addRemoveUser(const ButtonPtr& button);
    void removeRemoveUser(const ButtonPtr& button);
    // Button i carries i; a click shows it selected and every other button of its list up.
    void addScrollSelectUser(const std::shared_ptr<UIScrollList>& list);
    void removeScrollSelecctUser(const std::shared_ptr<UIScrollList>& list);
    void addSelectUser(const ButtonPtr& button);
    void removeSelectUser(const ButtonPtr& button);
    // Kept for callers: lists do not scroll by swiping.
    void addScrollListSwipe(const std::shared_ptr<UIScrollList>&) {}
    void scrollPress(rt::Event&) {}
    void scrollUp(rt::Event&) {}

    // The action sheet in use, its opening button and the slide that moves it.
    std::shared_ptr<UIActionSheet> actionSheet;
    ButtonPtr actionButton;
    rt::TweenPtr actionSlide;

    static constexpr double kSheetUpSeconds = 0.25;
    static constexpr double kSheetDownSeconds = 0.15;

  private:
    // The clicks of each behaviour's buttons.
    void selectionClick(rt::Event&);
    void forwardClick(rt::Event&);
    void backwardClick(rt::Event&);
    void sheetClick(rt::Event&);
    void cancelClick(rt::Event&);
    void saveClick(rt::Event&);
    void removeUserClick(rt::Event&);
    void removeUserLeave(rt::Event&);
    void userClick(rt::Event&);

    void slideSheet(double to, rt::Ease easing, double seconds);

    const ViewRegistry& views_;
    std::shared_ptr<ModelApp> modelApp_;
    std::shared_ptr<ModelView> modelView_;
    std::shared_ptr<ModelDevice> modelDevice_;
    // The sheet each opening button opens (the sheets belong to their views).
    std::map<const UIButton*, std::weak_ptr<UIActionSheet>> sheets_;
};
