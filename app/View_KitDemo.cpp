#include "app/View_KitDemo.h"

#include "app/ControllerView.h"
#include "app/KitDemoParts.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelView.h"

namespace {

const std::vector<std::string> kStates = {"Solid", "Liquid", "Gas", "Plasma"};
const std::vector<std::string> kStateNames = {"solid", "liquid", "gas", "plasma"};
const std::vector<std::string> kUsers = {"Ada", "Ben", "Cleo"};
const char* const kPrompt = "Pick a state of matter";

}  // namespace

View_KitDemo::View_KitDemo(AppState& appState, std::shared_ptr<ControllerView> controllerView_)
    : View_BASE(appState, std::move(controllerView_)) {
    name = "View_KitDemo";
    const double s = modelView ? modelView->scaleTo : 1.0;
    myBackground = kitdemo::frame(*this, s);

    labelTitle = std::make_shared<UILabel>("<B>Interface kit</B>", "C_large", s);
    backButton = kitdemo::plainButton(state.look(), "Back", s);
    stateSegments = std::make_shared<UISegmented>(state.look(), "segment_up", "segment_down",
                                                  kStates, kStateNames, "C_mid", "C_mid",
                                                  std::vector<std::string>{}, "", s);
    labelSelection = std::make_shared<UILabel>(kPrompt, "C_small", s);
    userList = std::make_shared<UIScrollList>(state.look(), "listRow_up", "listRow_down", kUsers,
                                              kUsers, "C_mid", "C_mid", std::vector<std::string>{},
                                              "", 8 * s, s, "", "listRow_selected");
    pageList = std::make_shared<UIScrollList>(state.look(), "listRow_up", "listRow_down",
                                              std::vector<std::string>{"Second page"},
                                              std::vector<std::string>{"View_KitPage"}, "C_mid",
                                              "C_mid", std::vector<std::string>{}, "", 8 * s, s);
    actionButton = kitdemo::plainButton(state.look(), "Actions", s);
    const std::vector<std::string> ups(3, "sheetButton_up"), downs(3, "sheetButton_down"),
        fonts(3, "C_mid");
    actionSheet = std::make_shared<UIActionSheet>(
        state.look(), "actionSheet", ups, downs,
        std::vector<std::string>{"Cancel", "Save record", "Remove user"},
        std::vector<std::string>{}, std::vector<std::string>{}, fonts, fonts,
        "What should happen to this record?", 10 * s, s);
    if (controllerView) {
        const ModelApp& app = *controllerView->modelApp();
        backButton->nextTransition = app.slideBack(s);
        // The segments keep their behaviour for the view's life: the kit offers no way to take
        // it away, and a view off the stage receives no input.
        controllerView->addSegmentedListSelection(stateSegments);
    }
    for (const rt::DisplayObjectPtr& piece :
         {rt::DisplayObjectPtr(labelTitle), rt::DisplayObjectPtr(backButton),
          rt::DisplayObjectPtr(stateSegments), rt::DisplayObjectPtr(labelSelection),
          rt::DisplayObjectPtr(userList), rt::DisplayObjectPtr(pageList),
          rt::DisplayObjectPtr(actionButton)})
        addChild(piece);
    reorient();
}

View_KitDemo::~View_KitDemo() {
    if (modelView) modelView->removeListenersOf(this);
}

void View_KitDemo::reorient() {
    const double s = modelView ? modelView->scaleTo : 1.0;
    const double margin = modelDevice ? modelDevice->appMargin : 0;
    const double width = modelDevice ? modelDevice->appWidth : 0;
    labelTitle->setPosition(margin, margin);
    backButton->setPosition(width - margin - backButton->width(), margin);
    stateSegments->setPosition(margin, backButton->y() + backButton->height() + margin);
    labelSelection->setPosition(margin, stateSegments->y() + stateSegments->height() + 12 * s);
    const double listTop = labelSelection->y() + labelSelection->height() + margin;
    userList->setPosition(margin, listTop);
    userList->reorient(int(modelDevice ? modelDevice->appHeight - margin - listTop : 0));
    pageList->setPosition(width - margin - pageList->width(), listTop);
    pageList->reorient(int(pageList->height()));
    actionButton->setPosition(pageList->x() + (pageList->width() - actionButton->width()) / 2,
                              pageList->y() + pageList->height() + margin);
    // The sheet's art is as wide as the widest screen of the class: centred, it covers the
    // app area on each (the controller sets only its height on the screen).
    actionSheet->setX((width - actionSheet->width()) / 2);
}

void View_KitDemo::activateMe() {
    if (!controllerView) return;
    const double s = modelView ? modelView->scaleTo : 1.0;
    controllerView->addBackward(backButton);
    controllerView->addScrollListViewChange(pageList, controllerView->modelApp()->slideForward(s));
    controllerView->addScrollSelectUser(userList);
    controllerView->addActionSheet(actionButton, actionSheet);
    controllerView->addSaveData(actionSheet->singleButtonArray[1]);
    controllerView->addRemoveUser(actionSheet->singleButtonArray[2]);
    if (modelView)
        modelView->addEventListener(ModelView::SELECTION1_CHANGE, this,
                                    &View_KitDemo::selectionChanged);
}

void View_KitDemo::deactivateMe() {
    if (!controllerView) return;
    controllerView->removeBackward(backButton);
    for (const auto& row : pageList->singleButtonArray) controllerView->removeForward(row);
    controllerView->removeScrollSelecctUser(userList);
    controllerView->removeActionSheet(actionButton, actionSheet);
    controllerView->removeSaveData(actionSheet->singleButtonArray[1]);
    controllerView->removeRemoveUser(actionSheet->singleButtonArray[2]);
    if (modelView)
        modelView->removeEventListener(ModelView::SELECTION1_CHANGE, this,
                                       &View_KitDemo::selectionChanged);
}

void View_KitDemo::selectionChanged(rt::Event&) {
    const std::string picked = modelView->mySelection1.text();
    labelSelection->newText(picked.empty() ? std::string(kPrompt) : "Selected: " + picked);
}
