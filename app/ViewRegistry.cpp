#include "app/ViewRegistry.h"

std::map<std::string, ViewRegistry::Factory>& ViewRegistry::factories() {
    static std::map<std::string, Factory> table;
    return table;
}

ViewPtr ViewRegistry::create(const std::string& fullName, AppState& state,
                             std::shared_ptr<ControllerView> controllerView) {
    auto it = factories().find(fullName);
    if (it == factories().end()) return nullptr;
    return it->second(state, std::move(controllerView));
}
