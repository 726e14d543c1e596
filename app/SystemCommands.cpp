#include "app/SystemCommands.h"

#include <nlohmann/json.hpp>

#include "app/ChangeViewCommand.h"
#include "app/RenderTileCommand.h"
#include "data/Data_Users.h"
#include "popups/ControllerPopUps.h"
#include "runtime/automation/Automation.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/ModelView.h"
#include "table/ControllerKeys.h"
#include "table/View_Open.h"
#include "tiles/App_BlockLarge.h"

namespace {

using nlohmann::json;

json viewName(const ViewPtr& view) {
    return view ? json(view->name) : json(nullptr);
}

json modelAppState(const AppState& state) {
    if (!state.modelApp) return nullptr;
    const ModelApp& m = *state.modelApp;
    const TransitionMethod& t = m.nextViewMethod;
    return {
        {"viewBreadcrumb", m.viewBreadcrumb},
        {"currentView", viewName(m.currentView)},
        {"nextView", viewName(m.nextView)},
        {"nextViewMethod", {t.kind, t.direction, t.easing, t.duration}},
        {"nextViewName", m.nextViewName},
        {"transitionSpeed", m.transitionSpeed},
        {"animating", m.animating},
        {"nextMidLoad", m.nextMidLoad},
        {"tempType", m.tempType},
        {"maxRadius", m.maxRadius},
        {"selectedElement", m.selectedElement},
        {"selectedElementPlace", m.selectedElementPlace},
        {"selectedElementPlaceSaved", m.selectedElementPlaceSaved},
        {"selectedClassification", m.selectedClassification},
        {"selectedClassificationSlot", m.selectedClassificationSlot},
        {"selectedClassificationLegend", m.selectedClassificationLegend},
        {"pressSave", m.pressSave},
        {"savedLayout", m.savedLayout},
        {"savedClassification", m.savedClassification},
    };
}

json modelViewState(const AppState& state) {
    if (!state.modelView) return nullptr;
    const ModelView& m = *state.modelView;
    return {
        {"scaleTo", m.scaleTo},
        {"startX", m.startX},
        {"startY", m.startY},
        {"currentX", m.currentX},
        {"currentY", m.currentY},
        {"diffX", m.diffX},
        {"diffY", m.diffY},
        {"velocityX", m.velocityX},
        {"velocityY", m.velocityY},
        {"tapRange", m.tapRange},
        {"popUp", m.popUp},
        {"animating", m.animating},
        {"loadWait", m.loadWait},
        {"mySelection1", m.mySelection1.toJson()},
        {"nextStat1", m.nextStat1.toJson()},
        {"nextStat2", m.nextStat2.toJson()},
        {"nextStat3", m.nextStat3.toJson()},
    };
}

json modelDeviceState(const AppState& state) {
    if (!state.modelDevice) return nullptr;
    const ModelDevice& m = *state.modelDevice;
    return {
        {"appWidth", m.appWidth},
        {"appHeight", m.appHeight},
        {"appWidthIn", m.appWidthIn},
        {"appHeightIn", m.appHeightIn},
        {"appPPI", m.appPPI},
        {"appMargin", m.appMargin},
        {"appMarginY", m.appMarginY},
        {"appOrientation", m.appOrientation},
        {"appShort", m.appShort},
        {"appLong", m.appLong},
        {"appShortIn", m.appShortIn},
        {"appLongIn", m.appLongIn},
        {"artCreateShort", m.artCreateShort},
        {"artCreateLong", m.artCreateLong},
        {"appDevice", m.appDevice},
        {"appOS", m.appOS},
        {"appResVer", m.appResVer},
        {"appCode", m.appCode},
        {"appScalar", m.appScalar},
        {"droidBuffer", m.droidBuffer},
    };
}

}  // namespace

void SystemCommands::registerAll(AppState& state) {
    RenderTileCommand::registerCommand(state);
    ControllerPopUps::registerAutomation(state);
    ChangeViewCommand::registerCommand(state);
    View_Open::registerCommands(state);
    ControllerKeys::registerAutomation(state);
    state.addDumpSection("largeTile", [&state] {
        std::shared_ptr<const App_BlockLarge> tile = state.lastLargeTile.lock();
        return tile ? tile->describe() : json(nullptr);
    });
    state.addDumpSection("modelApp", [&state] { return modelAppState(state); });
    state.addDumpSection("modelView", [&state] { return modelViewState(state); });
    state.addDumpSection("modelDevice", [&state] { return modelDeviceState(state); });
    state.addDumpSection("scaleTo", [&state] {
        return state.modelView ? json(state.modelView->scaleTo) : json(nullptr);
    });
    state.addDumpSection("settings", [&state] {
        return state.dataUsers ? rt::StoreValue(state.dataUsers->record()).toJson() : json(nullptr);
    });
    state.addDumpSection("currentView", [&state] {
        return state.modelApp ? viewName(state.modelApp->currentView) : json(nullptr);
    });
    state.addDumpSection("breadcrumb", [&state] {
        return state.modelApp ? json(state.modelApp->viewBreadcrumb) : json(nullptr);
    });
    state.addDumpSection("animating", [&state] {
        return state.modelApp ? json(state.modelApp->animating) : json(nullptr);
    });
}
