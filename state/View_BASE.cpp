#include "state/View_BASE.h"

#include "state/AppState.h"
#include "state/ModelView.h"

View_BASE::View_BASE(AppState& appState, std::shared_ptr<ControllerView> controllerView_)
    : state(appState),
      modelView(appState.modelView),
      modelDevice(appState.modelDevice),
      controllerView(std::move(controllerView_)) {
    if (modelView) modelView->resetMe();
}
