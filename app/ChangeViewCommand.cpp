#include "app/ChangeViewCommand.h"

#include "runtime/automation/Automation.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelView.h"
#include "state/ViewRegistry.h"

namespace {

constexpr double kStepMs = 10;

// Whether the first view is up and no switch is under way.
bool settled(const ModelApp& app) {
    return !app.viewBreadcrumb.empty() && !app.animating;
}

// Lets the program run until the app has settled; false when it does not within the limit.
bool waitUntilSettled(const ModelApp& app, rt::Driver& driver) {
    for (double waited = 0; !settled(app); waited += kStepMs) {
        if (waited >= ChangeViewCommand::kLongestWaitMs) return false;
        driver.wait(kStepMs);
    }
    return true;
}

}  // namespace

void ChangeViewCommand::registerCommand(AppState& state) {
    state.addCommand("change-view", 1, 1,
                     [&state](rt::Driver& driver, const std::vector<std::string>& args) {
                         return run(state, driver, args[0]);
                     });
}

std::string ChangeViewCommand::run(AppState& state, rt::Driver& driver, const std::string& name) {
    if (!state.modelApp || !state.modelView) return "change-view: the app has not started";
    if (!state.views.has(ViewRegistry::kPrefix + name))
        return "change-view: no view class is registered as " + std::string(ViewRegistry::kPrefix) +
               name;
    if (!waitUntilSettled(*state.modelApp, driver))
        return "change-view: the app did not settle on a view within 10 s";
    ModelApp& app = *state.modelApp;
    const size_t crumbs = app.viewBreadcrumb.size();
    app.changeViews(name, app.slideForward(state.modelView->scaleTo));
    if (app.viewBreadcrumb.size() == crumbs)
        return "change-view: the switch to " + name + " did not start";
    if (!waitUntilSettled(*state.modelApp, driver))
        return "change-view: the switch to " + name + " did not end within 10 s";
    return "";
}
