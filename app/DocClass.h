// The root of the app's display tree and the holder of the state every part shares: the
// three models, the settings store, the element table, the sound effects, the pop-up
// controller of the table screen, the surface size read at start-up and the build
// settings. Views, controllers and tiles read these members directly.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Container.h"

class ModelApp;
class ModelDevice;
class ModelView;
class Data_Users;
class Data_Table;
class UISoundHolder;
class ControllerPopUps;

class DocClass : public rt::Container {
  public:
    static std::shared_ptr<ModelApp> modelApp;
    static std::shared_ptr<ModelDevice> modelDevice;
    static std::shared_ptr<ModelView> modelView;
    static std::shared_ptr<Data_Users> dataUsers;
    static std::shared_ptr<Data_Table> dataTable;
    static std::shared_ptr<UISoundHolder> soundEffects;
    static ControllerPopUps* currentController;  // owned by the table screen

    static int buildWidth;
    static int buildHeight;
    static std::string appVersion;
    // Build settings: "device" measures the real screen, "testing" takes the surface size.
    static std::string buildMode;
    // When true the stored settings are wiped and set to their defaults at every start.
    static bool scDataClear;
    // The app's Facebook application id, from the build configuration.
    static std::string facebookId;

    // Drops every shared object and restores the build settings (between runs in one
    // test process).
    static void resetShared();
};
