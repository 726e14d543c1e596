#include "app/SystemCommands.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DocClass.h"
#include "app/ModelApp.h"
#include "app/ModelDevice.h"
#include "app/ModelView.h"
#include "data/Data_Table.h"
#include "data/Data_Users.h"
#include "runtime/platform/Automation.h"
#include "runtime/render/PngEncoder.h"
#include "tiles/App_BlockLarge.h"
#include "tiles/Utility_PickColor.h"

namespace {

using nlohmann::json;

json viewName(const ViewPtr& view) { return view ? json(view->name) : json(nullptr); }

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

// render-tile KIND PLACE COLORING FILE.png: draws one element's tile as the running app
// would (its device, art scale and temperature unit) into a PNG. Nothing is reported to
// analytics: this is a look at the tile, not a user opening an element.
class RenderTile {
public:
    std::string operator()(rt::Driver&, const std::vector<std::string>& args) {
        const std::string& kind = args[0];
        if (kind != "large") return "render-tile: unknown kind '" + kind + "' (large)";
        char* end = nullptr;
        long place = std::strtol(args[1].c_str(), &end, 10);
        if (args[1].empty() || *end != '\0' || place < 1 || place > Data_Table::kPlaces)
            return "render-tile: the place must be a whole number from 1 to 116, not '" + args[1] + "'";
        if (place == Data_Table::kBlankPlace) return "render-tile: place 113 is the blank place, not an element";
        const Utility_PickColor::Coloring* coloring = Utility_PickColor::findColoring(args[2]);
        if (!coloring) return "render-tile: unknown colouring '" + args[2] + "'";
        if (!DocClass::modelDevice || !DocClass::modelView || !DocClass::dataUsers)
            return "render-tile: the app's models are not set up yet";

        // Every table holds the same compiled rows; the app's own once it has built one.
        static const Data_Table kRows;
        const Data_Table::Row& row = (DocClass::dataTable ? *DocClass::dataTable : kRows).row(int(place));
        const Data_Cell& cell = row[size_t(coloring->slot)];
        Utility_PickColor picker;
        std::string color = cell.isNumber() ? picker.pickColor(coloring->key, cell.number())
                                            : picker.pickColor(coloring->key, cell.text());
        // Kept after drawing so that the dump can still tell what it shows.
        double scaleTo = DocClass::modelView->scaleTo;
        large_ = std::make_shared<App_BlockLarge>(scaleTo);
        large_->colorBlock(row, color, scaleTo, false);
        std::string reason;
        if (!rt::PngEncoder::write(*large_->returnPicture()->bitmapData(), args[3], &reason))
            return "render-tile: " + reason;
        return "";
    }

private:
    std::shared_ptr<App_BlockLarge> large_;
};

}  // namespace

void SystemCommands::registerAll() {
    rt::Automation::addCommand("render-tile", 4, 4, RenderTile());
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
        return DocClass::dataUsers ? rt::StoreValue(DocClass::dataUsers->record()).toJson() : json(nullptr);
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
