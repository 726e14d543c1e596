// The view classes a name-based view switch can build, by full name ("com.mivo.View_Open").
// Each entry builds its view with the two arguments every view takes. The app state holds
// one; the root registers the app's view classes in it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "state/View_BASE.h"

class ViewRegistry {
  public:
    static constexpr const char* kPrefix = "com.mivo.";

    using Factory = std::function<ViewPtr(AppState&, std::shared_ptr<ControllerView>)>;

    // Registers the view class T under kPrefix + its short name.
    template <class T>
    void add(const std::string& shortName) {
        factories_[kPrefix + shortName] = [](AppState& state,
                                             std::shared_ptr<ControllerView> cv) -> ViewPtr {
            return std::make_shared<T>(state, std::move(cv));
        };
    }
    bool has(const std::string& fullName) const { return factories_.count(fullName) != 0; }
    // The new view, or null when no class goes by that name.
    ViewPtr create(const std::string& fullName, AppState& state,
                   std::shared_ptr<ControllerView> controllerView) const;

  private:
    std::map<std::string, Factory> factories_;
};
