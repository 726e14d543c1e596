#include "app/ViewRegistry.h"

std::map<std::string, ViewRegistry::Factory>& ViewRegistry::factories() {
    static std::map<std::string, Factory> table;
    return table;
}

ViewPtr ViewRegistry::create(const std::string& fullName, std::shared_ptr<ModelView> modelView,
                             std::shared_ptr<ModelDevice> modelDevice,
                             std::shared_ptr<ControllerView> controllerView) {
    auto it = factories().find(fullName);
    if (it == factories().end()) return nullptr;
    return it->second(std::move(modelView), std::move(modelDevice), std::move(controllerView));
}
