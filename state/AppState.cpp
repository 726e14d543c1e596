#include "state/AppState.h"

#include "data/Data_Table.h"
#include "data/Data_Users.h"
#include "state/ModelApp.h"
#include "state/ModelDevice.h"
#include "state/ModelView.h"
#include "ui/UISoundHolder.h"

AppState::AppState(BuildSettings buildSettings) : settings(std::move(buildSettings)) {}

AppState::~AppState() {
    for (const std::string& name : commands_) rt::Automation::removeCommand(name);
    for (const std::string& name : sections_) rt::Automation::removeDumpSection(name);
    transition.reset();
    // Every view holds the generic controller, which holds the application model, which
    // holds the views on screen: the ring is opened here, or none of them is ever freed.
    if (modelApp) {
        modelApp->currentView.reset();
        modelApp->nextView.reset();
    }
}

UILook AppState::look() const {
    UILook look;
    if (modelView) look.scale = modelView->scaleTo;
    if (modelDevice) {
        look.deviceClass = modelDevice->appDevice;
        look.os = modelDevice->appOS;
        look.code = modelDevice->appCode;
        look.margin = modelDevice->appMargin;
        look.appHeight = modelDevice->appHeight;
    }
    return look;
}

void AppState::homeOpened() {
    if (dataUsers)
        analytics.homeOpened(dataUsers->text(Data_Users::COLORING),
                             dataUsers->text(Data_Users::TEMPERATURE));
}

void AppState::addCommand(const std::string& name, int minArgs, int maxArgs,
                          rt::Automation::Command run, rt::Automation::Check check) {
    rt::Automation::addCommand(name, minArgs, maxArgs, std::move(run), std::move(check));
    commands_.push_back(name);
}

void AppState::addDumpSection(const std::string& name, std::function<nlohmann::json()> build) {
    rt::Automation::addDumpSection(name, std::move(build));
    sections_.push_back(name);
}
