#include "state/ViewRegistry.h"

ViewPtr ViewRegistry::create(const std::string& fullName, AppState& state,
                             std::shared_ptr<ControllerView> controllerView) const {
    auto it = factories_.find(fullName);
    if (it == factories_.end()) return nullptr;
    return it->second(state, std::move(controllerView));
}
