#include "app/View_KitPage.h"

#include "app/ControllerView.h"
#include "app/KitDemoParts.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelView.h"

View_KitPage::View_KitPage(AppState& appState, std::shared_ptr<ControllerView> controllerView_)
    : View_BASE(appState, std::move(controllerView_)) {
    name = "View_KitPage";
    const double s = modelView ? modelView->scaleTo : 1.0;
    myBackground = kitdemo::frame(*this, s);
    labelTitle = std::make_shared<UILabel>("<B>Second page</B>", "C_large", s);
    labelText =
        std::make_shared<UILabel>("Back returns to the view shown before this one.", "C_small", s);
    backButton = kitdemo::plainButton(state.look(), "Back", s);
    if (controllerView) backButton->nextTransition = controllerView->modelApp()->slideBack(s);
    for (const rt::DisplayObjectPtr& piece :
         {rt::DisplayObjectPtr(labelTitle), rt::DisplayObjectPtr(labelText),
          rt::DisplayObjectPtr(backButton)})
        addChild(piece);
    reorient();
}

void View_KitPage::reorient() {
    const double margin = modelDevice ? modelDevice->appMargin : 0;
    const double width = modelDevice ? modelDevice->appWidth : 0;
    labelTitle->setPosition(margin, margin);
    backButton->setPosition(width - margin - backButton->width(), margin);
    labelText->setPosition(margin, backButton->y() + backButton->height() + margin);
}

// Attached only now: the back button leads to the view before this one, which the
// breadcrumbs name once the switch to this view has added it.
void View_KitPage::activateMe() {
    if (controllerView) controllerView->addBackward(backButton);
}

void View_KitPage::deactivateMe() {
    if (controllerView) controllerView->removeBackward(backButton);
}
