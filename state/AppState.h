// Everything the parts of one running app share: the three models, the settings record, the
// element table, the sound effects, the table screen and its pop-up controller while they
// stand, the view-switch driver, the snapshot maker, the surface size and the build
// settings. The root owns one and hands it by reference to views, controllers and windows;
// nothing else holds shared state, so two apps can live side by side in one process.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsEvent.h"
#include "runtime/automation/Automation.h"
#include "state/BuildSettings.h"
#include "state/Utility_AnimatedTransition.h"
#include "state/Utility_BitmapViewConverter.h"
#include "state/ViewRegistry.h"
#include "ui/UILook.h"

class ModelApp;
class ModelDevice;
class ModelView;
class Data_Users;
class Data_Table;
class UISoundHolder;
class ControllerPopUps;
class View_Open;
class App_BlockLarge;

class AppState {
  public:
    explicit AppState(BuildSettings settings = {});
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    BuildSettings settings;
    int buildWidth = 0;
    int buildHeight = 0;
    std::string appVersion = "Version 1.0";
    // What the app reports, with the application's identity and the analytics clients.
    AnalyticsEvent analytics;

    std::shared_ptr<ModelApp> modelApp;
    std::shared_ptr<ModelDevice> modelDevice;
    std::shared_ptr<ModelView> modelView;
    std::shared_ptr<Data_Users> dataUsers;
    std::shared_ptr<Data_Table> dataTable;
    std::shared_ptr<UISoundHolder> soundEffects;
    // Registered by themselves while they stand; owned by the display tree.
    View_Open* tableScreen = nullptr;
    ControllerPopUps* popUps = nullptr;
    // The large tile drawn last, by the table screen or a script command, for the state dump
    // (empty when none, or once it has gone).
    std::weak_ptr<const App_BlockLarge> lastLargeTile;

    Utility_AnimatedTransition transition;
    Utility_BitmapViewConverter snapshots;
    // The view classes a name-based switch builds.
    ViewRegistry views;

    // Reports the home screen with the stored colouring and temperature unit.
    void homeOpened();

    // Script commands and dump sections that act on this state; they are taken away again
    // when the state goes, so none outlives what it reaches.
    void addCommand(const std::string& name, int minArgs, int maxArgs, rt::Automation::Command run,
                    rt::Automation::Check check = nullptr);
    void addDumpSection(const std::string& name, std::function<nlohmann::json()> build);

    // What the widgets and tiles draw with, from the device and view models (the defaults
    // before they exist).
    UILook look() const;

  private:
    std::vector<std::string> commands_;
    std::vector<std::string> sections_;
};
