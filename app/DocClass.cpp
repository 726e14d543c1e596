#include "app/DocClass.h"

std::shared_ptr<ModelApp> DocClass::modelApp;
std::shared_ptr<ModelDevice> DocClass::modelDevice;
std::shared_ptr<ModelView> DocClass::modelView;
std::shared_ptr<Data_Users> DocClass::dataUsers;
std::shared_ptr<Data_Table> DocClass::dataTable;
std::shared_ptr<UISoundHolder> DocClass::soundEffects;
ControllerPopUps* DocClass::currentController = nullptr;

int DocClass::buildWidth = 0;
int DocClass::buildHeight = 0;
std::string DocClass::appVersion = "Version 1.0";
std::string DocClass::buildMode = "device";
bool DocClass::scDataClear = true;
std::string DocClass::facebookId;

void DocClass::resetShared() {
    modelApp.reset();
    modelDevice.reset();
    modelView.reset();
    dataUsers.reset();
    dataTable.reset();
    soundEffects.reset();
    currentController = nullptr;
    buildWidth = 0;
    buildHeight = 0;
    appVersion = "Version 1.0";
    buildMode = "device";
    scDataClear = true;
    facebookId.clear();
}
