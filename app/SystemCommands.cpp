#include "app/SystemCommands.h"

#include <nlohmann/json.hpp>

#include "app/ChangeViewCommand.h"
#include "app/DocClass.h"
#include "app/ModelApp.h"
#include "app/ModelDevice.h"
#include "app/ModelView.h"
#include "app/RenderTileCommand.h"
#include "data/Data_Users.h"
#include "popups/ControllerPopUps.h"
#include "runtime/automation/Automation.h"
#include "table/ControllerKeys.h"
#include "table/View_Open.h"
#include "tiles/App_BlockLarge.h"

namespace {

using nlohmann::json;

json viewName(const ViewPtr& view) {
    return view ? json(view->name) : json(nullptr);
}

json modelAppState() {
    if (!DocClass::modelApp) return nullptr;
    const ModelApp& m = *DocClass::modelApp;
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

json modelViewState() {
    if (!DocClass::modelView) return nullptr;
    const ModelView& m = *DocClass::modelView;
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

json modelDeviceState() {
    if (!DocClass::modelDevice) return nullptr;
    const ModelDevice& m = *DocClass::modelDevice;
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

void SystemCommands::registerAll() {
    RenderTileCommand::registerCommand();
    ControllerPopUps::registerAutomation();
    ChangeViewCommand::registerCommand();
    View_Open::registerCommands();
    ControllerKeys::registerAutomation();
    rt::Automation::addDumpSection("largeTile", [] {
        const App_BlockLarge* tile = App_BlockLarge::lastDrawn();
        return tile ? tile->describe() : json(nullptr);
    });
    rt::Automation::addDumpSection("modelApp", modelAppState);
    rt::Automation::addDumpSection("modelView", modelViewState);
    rt::Automation::addDumpSection("modelDevice", modelDeviceState);
    rt::Automation::addDumpSection("scaleTo", [] {
        return DocClass::modelView ? json(DocClass::modelView->scaleTo) : json(nullptr);
    });
    rt::Automation::addDumpSection("settings", [] {
        return DocClass::dataUsers ? rt::StoreValue(DocClass::dataUsers->record()).toJson()
                                   : json(nullptr);
    });
    rt::Automation::addDumpSection("currentView", [] {
        return DocClass::modelApp ? viewName(DocClass::modelApp->currentView) : json(nullptr);
    });
    rt::Automation::addDumpSection("breadcrumb", [] {
        return DocClass::modelApp ? json(DocClass::modelApp->viewBreadcrumb) : json(nullptr);
    });
    rt::Automation::addDumpSection("animating", [] {
        return DocClass::modelApp ? json(DocClass::modelApp->animating) : json(nullptr);
    });
}
