#include "app/ControllerView.h"

#include "data/Data_Users.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/event/PointerDispatcher.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/ModelView.h"
#include "state/ViewRegistry.h"
#include "ui/UIActionSheet.h"
#include "ui/UIButton.h"
#include "ui/UIScrollList.h"
#include "ui/UISegmented.h"

using rt::PointerEvent;

const ControllerView::Protocol ControllerView::kSelection = {&ControllerView::selectionPress,
                                                             &ControllerView::selectionLeave,
                                                             &ControllerView::selectionRelease};
const ControllerView::Protocol ControllerView::kForward = {
    &ControllerView::forwardPress, &ControllerView::forwardLeave, &ControllerView::forwardRelease};
const ControllerView::Protocol ControllerView::kBackward = {&ControllerView::backwardPress,
                                                            &ControllerView::backwardLeave,
                                                            &ControllerView::backwardRelease};
const ControllerView::Protocol ControllerView::kSheet = {
    &ControllerView::sheetPress, &ControllerView::sheetLeave, &ControllerView::sheetRelease};
const ControllerView::Protocol ControllerView::kCancel = {
    &ControllerView::cancelPress, &ControllerView::cancelLeave, &ControllerView::cancelRelease};
const ControllerView::Protocol ControllerView::kSave = {
    &ControllerView::savePress, &ControllerView::saveLeave, &ControllerView::saveRelease};
// Its release does nothing, so it is never watched.
const ControllerView::Protocol ControllerView::kRemoveUser = {
    &ControllerView::removeUserPress, &ControllerView::removeUserLeave, nullptr};
const ControllerView::Protocol ControllerView::kUser = {
    &ControllerView::userPress, &ControllerView::userLeave, &ControllerView::userRelease};

ControllerView::ControllerView(const ViewRegistry& views, std::shared_ptr<ModelApp> modelApp,
                               std::shared_ptr<ModelView> modelView,
                               std::shared_ptr<ModelDevice> modelDevice)
    : views_(views),
      modelApp_(std::move(modelApp)),
      modelView_(std::move(modelView)),
      modelDevice_(std::move(modelDevice)) {}

// ---------------------------------------------------------------- the protocol

void ControllerView::attach(UIButton& button, const Protocol& protocol) {
    button.addEventListener(PointerEvent::PRESS, this, protocol.press);
}

void ControllerView::detach(UIButton& button, const Protocol& protocol) {
    button.removeEventListener(PointerEvent::PRESS, this, protocol.press);
    unwatch(button, protocol);
}

void ControllerView::watch(UIButton& button, const Protocol& protocol) {
    button.addEventListener(PointerEvent::LEAVE, this, protocol.leave);
    if (protocol.release) button.addEventListener(PointerEvent::RELEASE, this, protocol.release);
}

void ControllerView::unwatch(UIButton& button, const Protocol& protocol) {
    button.removeEventListener(PointerEvent::LEAVE, this, protocol.leave);
    if (protocol.release) button.removeEventListener(PointerEvent::RELEASE, this, protocol.release);
}

UIButton* ControllerView::pressed(rt::Event& event, const Protocol& protocol, bool look) {
    auto* button = dynamic_cast<UIButton*>(event.currentTarget);
    if (!button) return nullptr;
    watch(*button, protocol);
    if (look) button->goDown();
    return button;
}

UIButton* ControllerView::left(rt::Event& event, const Protocol& protocol) {
    auto* button = dynamic_cast<UIButton*>(event.currentTarget);
    if (!button) return nullptr;
    unwatch(*button, protocol);
    return button;
}

UIButton* ControllerView::released(rt::Event& event, const Protocol& protocol) {
    auto* button = dynamic_cast<UIButton*>(event.currentTarget);
    if (!button || button->myStatus != "down") return nullptr;
    unwatch(*button, protocol);
    return button;
}

// ---------------------------------------------------------------- selection

void ControllerView::addSelection(const ButtonPtr& button) {
    attach(*button, kSelection);
}

void ControllerView::selectionPress(rt::Event& e) {
    pressed(e, kSelection);
}

void ControllerView::selectionLeave(rt::Event& e) {
    if (UIButton* button = left(e, kSelection)) button->goUp();
}

void ControllerView::selectionRelease(rt::Event& e) {
    UIButton* button = released(e, kSelection);
    if (!button) return;
    button->goUp();
    modelView_->setMySelection1(button->selectionStat1);
}

void ControllerView::addSegmentedListSelection(const std::shared_ptr<UISegmented>& segmented) {
    for (size_t i = 0; i < segmented->singleButtonArray.size(); ++i) {
        const ButtonPtr& segment = segmented->singleButtonArray[i];
        segment->selectionStat1 = i < segmented->savedNames.size() ? segmented->savedNames[i] : "";
        addSelection(segment);
    }
}

// ---------------------------------------------------------------- navigation

void ControllerView::addForward(const ButtonPtr& button) {
    attach(*button, kForward);
}

void ControllerView::removeForward(const ButtonPtr& button) {
    detach(*button, kForward);
}

void ControllerView::forwardPress(rt::Event& e) {
    pressed(e, kForward);
}

void ControllerView::forwardLeave(rt::Event& e) {
    if (UIButton* button = left(e, kForward)) button->goUp();
}

void ControllerView::forwardRelease(rt::Event& e) {
    UIButton* button = released(e, kForward);
    if (!button) return;
    // The button keeps its down look: the snapshot of the view going away shows it pressed.
    modelApp_->nextMidLoad = button->nextForwardLoad;
    modelView_->nextStat1 = button->nextStat1;
    modelView_->nextStat2 = button->nextStat2;
    modelView_->nextStat3 = button->nextStat3;
    modelApp_->changeViews(button->nextName, button->nextTransition);
}

void ControllerView::addScrollListViewChange(const std::shared_ptr<UIScrollList>& list,
                                             const TransitionMethod& transition) {
    for (size_t i = 0; i < list->singleButtonArray.size(); ++i) {
        const ButtonPtr& button = list->singleButtonArray[i];
        button->nextName = i < list->savedNames.size() ? list->savedNames[i] : "";
        button->nextTransition = transition;
        addForward(button);
    }
}

void ControllerView::addBackward(const ButtonPtr& button) {
    const std::vector<std::string>& crumbs = modelApp_->viewBreadcrumb;
    if (crumbs.size() >= 2) {
        button->nextName = crumbs[crumbs.size() - 2];
    } else {
        rt::Log::line("views: a back button on the first view has no view to go back to");
        button->nextName.clear();
    }
    attach(*button, kBackward);
}

void ControllerView::removeBackward(const ButtonPtr& button) {
    detach(*button, kBackward);
}

void ControllerView::backwardPress(rt::Event& e) {
    pressed(e, kBackward);
}

void ControllerView::backwardLeave(rt::Event& e) {
    if (UIButton* button = left(e, kBackward)) button->goUp();
}

void ControllerView::backwardRelease(rt::Event& e) {
    UIButton* button = released(e, kBackward);
    if (!button) return;
    // Without a view to go back to, or one the switch cannot build by its name, dropping two
    // breadcrumbs would lose the present view's while it stays on the screen.
    if (button->nextName.empty()) {
        button->goUp();
        return;
    }
    if (!views_.has(ViewRegistry::kPrefix + button->nextName)) {
        rt::Log::line("views: no view class named " + std::string(ViewRegistry::kPrefix) +
                      button->nextName + " to go back to");
        button->goUp();
        return;
    }
    detach(*button, kBackward);
    modelApp_->nextMidLoad = button->nextBackLoad;
    // The switch adds the target's name again.
    modelApp_->removeBreadcrumb();
    modelApp_->removeBreadcrumb();
    modelApp_->changeViews(button->nextName, button->nextTransition);
}

// ---------------------------------------------------------------- action sheet

void ControllerView::addActionSheet(const ButtonPtr& button,
                                    const std::shared_ptr<UIActionSheet>& sheet) {
    sheets_[button.get()] = sheet;
    attach(*button, kSheet);
}

void ControllerView::removeActionSheet(const ButtonPtr& button,
                                       const std::shared_ptr<UIActionSheet>& sheet) {
    detach(*button, kSheet);
    sheets_.erase(button.get());
    if (!sheet->singleButtonArray.empty()) detach(*sheet->singleButtonArray.front(), kCancel);
    // The controller outlives the views; it keeps no hold on a sheet it no longer serves.
    if (actionSheet == sheet) {
        actionSheet.reset();
        actionButton.reset();
    }
}

void ControllerView::sheetPress(rt::Event& e) {
    auto* button = dynamic_cast<UIButton*>(e.currentTarget);
    if (!button) return;
    button->removeEventListener(PointerEvent::PRESS, this, kSheet.press);
    pressed(e, kSheet);
}

void ControllerView::sheetLeave(rt::Event& e) {
    UIButton* button = left(e, kSheet);
    if (!button) return;
    button->goUp();
    attach(*button, kSheet);
}

void ControllerView::sheetRelease(rt::Event& e) {
    UIButton* button = released(e, kSheet);
    if (!button) return;
    button->goUp();
    auto found = sheets_.find(button);
    std::shared_ptr<UIActionSheet> sheet = found == sheets_.end() ? nullptr : found->second.lock();
    rt::Container* parent = button->parent();
    // A sheet without buttons could never be closed again, and a button off the display
    // has nowhere to show it.
    if (!sheet || sheet->singleButtonArray.empty() || !parent) {
        rt::Log::line("views: the action sheet cannot be shown");
        attach(*button, kSheet);
        return;
    }
    actionButton = std::static_pointer_cast<UIButton>(button->shared_from_this());
    actionSheet = sheet;
    attach(*sheet->singleButtonArray.front(), kCancel);
    const double below = modelDevice_ ? modelDevice_->appHeight : 0;
    if (actionSlide) actionSlide->stop();
    sheet->setY(below);
    parent->addChild(sheet);
    slideSheet(below - sheet->height(), rt::Ease::QuadOut, kSheetUpSeconds);
}

void ControllerView::cancelPress(rt::Event& e) {
    auto* button = dynamic_cast<UIButton*>(e.currentTarget);
    if (!button) return;
    button->removeEventListener(PointerEvent::PRESS, this, kCancel.press);
    pressed(e, kCancel);
}

void ControllerView::cancelLeave(rt::Event& e) {
    UIButton* button = left(e, kCancel);
    if (!button) return;
    button->goUp();
    attach(*button, kCancel);
}

void ControllerView::cancelRelease(rt::Event& e) {
    UIButton* button = released(e, kCancel);
    if (!button) return;
    button->goUp();
    detach(*button, kCancel);
    if (actionButton) attach(*actionButton, kSheet);
    if (!actionSheet) return;
    // Back to where it came from, just below the screen: by its own height once it is up,
    // and no further when the cancel comes while it is still on its way up.
    const double below = modelDevice_ ? modelDevice_->appHeight : 0;
    slideSheet(below, rt::Ease::QuadIn, kSheetDownSeconds);
}

void ControllerView::slideSheet(double to, rt::Ease easing, double seconds) {
    if (actionSlide) actionSlide->stop();
    actionSlide =
        rt::Tween::start(actionSheet, rt::Property::Y, easing, actionSheet->y(), to, seconds);
}

// ---------------------------------------------------------------- record keeping

void ControllerView::addSaveData(const ButtonPtr& button) {
    attach(*button, kSave);
}

void ControllerView::removeSaveData(const ButtonPtr& button) {
    detach(*button, kSave);
}

void ControllerView::savePress(rt::Event& e) {
    pressed(e, kSave);
}

void ControllerView::saveLeave(rt::Event& e) {
    if (UIButton* button = left(e, kSave)) button->goUp();
}

void ControllerView::saveRelease(rt::Event& e) {
    UIButton* button = released(e, kSave);
    if (!button) return;
    button->goUp();
    if (modelApp_ && modelApp_->dataUsers) modelApp_->dataUsers->saveUserData();
}

void ControllerView::addRemoveUser(const ButtonPtr& button) {
    attach(*button, kRemoveUser);
}

void ControllerView::removeRemoveUser(const ButtonPtr& button) {
    detach(*button, kRemoveUser);
}

void ControllerView::removeUserPress(rt::Event& e) {
    pressed(e, kRemoveUser);
}

void ControllerView::removeUserLeave(rt::Event& e) {
    if (UIButton* button = left(e, kRemoveUser)) button->goUp();
}

void ControllerView::addScrollSelectUser(const std::shared_ptr<UIScrollList>& list) {
    for (size_t i = 0; i < list->singleButtonArray.size(); ++i) {
        list->singleButtonArray[i]->selectionStat1 = static_cast<double>(i);
        addSelectUser(list->singleButtonArray[i]);
    }
}

void ControllerView::removeScrollSelecctUser(const std::shared_ptr<UIScrollList>& list) {
    for (const ButtonPtr& button : list->singleButtonArray) removeSelectUser(button);
}

void ControllerView::addSelectUser(const ButtonPtr& button) {
    attach(*button, kUser);
}

void ControllerView::removeSelectUser(const ButtonPtr& button) {
    detach(*button, kUser);
}

void ControllerView::userPress(rt::Event& e) {
    pressed(e, kUser, false);
}

void ControllerView::userLeave(rt::Event& e) {
    left(e, kUser);
}

void ControllerView::userRelease(rt::Event& e) {
    auto* button = dynamic_cast<UIButton*>(e.currentTarget);
    if (!button) return;
    unwatch(*button, kUser);
    if (auto* list = dynamic_cast<UIScrollList*>(button->parent()))
        for (const ButtonPtr& other : list->singleButtonArray) other->goUp();
    button->goSelected();
}
