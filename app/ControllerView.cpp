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

ControllerView::ControllerView(const ViewRegistry& views, std::shared_ptr<ModelApp> modelApp,
                               std::shared_ptr<ModelView> modelView,
                               std::shared_ptr<ModelDevice> modelDevice)
    : views_(views),
      modelApp_(std::move(modelApp)),
      modelView_(std::move(modelView)),
      modelDevice_(std::move(modelDevice)) {}

// ---------------------------------------------------------------- selection

void ControllerView::addSelection(const ButtonPtr& button) {
    button->addEventListener(UIButton::CLICK, this, &ControllerView::selectionClick);
}

void ControllerView::selectionClick(rt::Event& e) {
    UIButton* button = UIButton::of(e);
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
    button->addEventListener(UIButton::CLICK, this, &ControllerView::forwardClick);
}

void ControllerView::removeForward(const ButtonPtr& button) {
    button->removeEventListener(UIButton::CLICK, this, &ControllerView::forwardClick);
}

void ControllerView::forwardClick(rt::Event& e) {
    UIButton* button = UIButton::of(e);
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
    button->addEventListener(UIButton::CLICK, this, &ControllerView::backwardClick);
}

void ControllerView::removeBackward(const ButtonPtr& button) {
    button->removeEventListener(UIButton::CLICK, this, &ControllerView::backwardClick);
}

void ControllerView::backwardClick(rt::Event& e) {
    UIButton* button = UIButton::of(e);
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
    button->removeEventListener(UIButton::CLICK, this, &ControllerView::backwardClick);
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
    button->addEventListener(UIButton::CLICK, this, &ControllerView::sheetClick);
}

void ControllerView::removeActionSheet(const ButtonPtr& button,
                                       const std::shared_ptr<UIActionSheet>& sheet) {
    button->removeEventListener(UIButton::CLICK, this, &ControllerView::sheetClick);
    sheets_.erase(button.get());
    if (!sheet->singleButtonArray.empty())
        sheet->singleButtonArray.front()->removeEventListener(UIButton::CLICK, this,
                                                              &ControllerView::cancelClick);
    // The controller outlives the views; it keeps no hold on a sheet it no longer serves.
    if (actionSheet == sheet) {
        actionSheet.reset();
        actionButton.reset();
    }
}

void ControllerView::sheetClick(rt::Event& e) {
    UIButton* button = UIButton::of(e);
    if (!button) return;
    button->goUp();
    auto found = sheets_.find(button);
    std::shared_ptr<UIActionSheet> sheet = found == sheets_.end() ? nullptr : found->second.lock();
    rt::Container* parent = button->parent();
    // A sheet without buttons could never be closed again, and a button off the display
    // has nowhere to show it.
    if (!sheet || sheet->singleButtonArray.empty() || !parent) {
        rt::Log::line("views: the action sheet cannot be shown");
        return;
    }
    // While the sheet is up its button answers nothing; the sheet's cancel gives it back.
    button->removeEventListener(UIButton::CLICK, this, &ControllerView::sheetClick);
    actionButton = std::static_pointer_cast<UIButton>(button->shared_from_this());
    actionSheet = sheet;
    sheet->singleButtonArray.front()->addEventListener(UIButton::CLICK, this,
                                                       &ControllerView::cancelClick);
    const double below = modelDevice_ ? modelDevice_->appHeight : 0;
    if (actionSlide) actionSlide->stop();
    sheet->setY(below);
    parent->addChild(sheet);
    slideSheet(below - sheet->height(), rt::Ease::QuadOut, kSheetUpSeconds);
}

void ControllerView::cancelClick(rt::Event& e) {
    UIButton* button = UIButton::of(e);
    if (!button) return;
    button->goUp();
    button->removeEventListener(UIButton::CLICK, this, &ControllerView::cancelClick);
    if (actionButton)
        actionButton->addEventListener(UIButton::CLICK, this, &ControllerView::sheetClick);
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
    button->addEventListener(UIButton::CLICK, this, &ControllerView::saveClick);
}

void ControllerView::removeSaveData(const ButtonPtr& button) {
    button->removeEventListener(UIButton::CLICK, this, &ControllerView::saveClick);
}

void ControllerView::saveClick(rt::Event& e) {
    UIButton* button = UIButton::of(e);
    if (!button) return;
    button->goUp();
    if (modelApp_ && modelApp_->dataUsers) modelApp_->dataUsers->saveUserData();
}

// Its click does nothing: the button stays down until the pointer leaves it.
void ControllerView::addRemoveUser(const ButtonPtr& button) {
    button->addEventListener(UIButton::CLICK, this, &ControllerView::removeUserClick);
    button->addEventListener(PointerEvent::LEAVE, this, &ControllerView::removeUserLeave);
}

void ControllerView::removeRemoveUser(const ButtonPtr& button) {
    button->removeEventListener(UIButton::CLICK, this, &ControllerView::removeUserClick);
    button->removeEventListener(PointerEvent::LEAVE, this, &ControllerView::removeUserLeave);
}

void ControllerView::removeUserClick(rt::Event&) {}

void ControllerView::removeUserLeave(rt::Event& e) {
    if (UIButton* button = UIButton::of(e)) button->goUp();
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
    // The list shows the chosen user selected, not the press.
    button->showsPress = false;
    button->addEventListener(UIButton::CLICK, this, &ControllerView::userClick);
}

void ControllerView::removeSelectUser(const ButtonPtr& button) {
    button->removeEventListener(UIButton::CLICK, this, &ControllerView::userClick);
}

void ControllerView::userClick(rt::Event& e) {
    UIButton* button = UIButton::of(e);
    if (!button) return;
    if (auto* list = dynamic_cast<UIScrollList*>(button->parent()))
        for (const ButtonPtr& other : list->singleButtonArray) other->goUp();
    button->goSelected();
}
