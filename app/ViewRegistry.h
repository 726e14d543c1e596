// The view classes a name-based view switch can build, by full name ("com.mivo.View_Open").
// Each entry builds its view with the three arguments every view takes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/View_BASE.h"

class ViewRegistry {
  public:
    static constexpr const char* kPrefix = "com.mivo.";

    using Factory = std::function<ViewPtr(std::shared_ptr<ModelView>, std::shared_ptr<ModelDevice>,
                                          std::shared_ptr<ControllerView>)>;

    // Registers the view class T under kPrefix + its short name.
    template <class T>
    static void add(const std::string& shortName) {
        factories()[kPrefix + shortName] = [](std::shared_ptr<ModelView> mv,
                                              std::shared_ptr<ModelDevice> md,
                                              std::shared_ptr<ControllerView> cv) -> ViewPtr {
            return std::make_shared<T>(std::move(mv), std::move(md), std::move(cv));
        };
    }
    static bool has(const std::string& fullName) { return factories().count(fullName) != 0; }
    // The new view, or null when no class goes by that name.
    static ViewPtr create(const std::string& fullName, std::shared_ptr<ModelView> modelView,
                          std::shared_ptr<ModelDevice> modelDevice,
                          std::shared_ptr<ControllerView> controllerView);

  private:
    static std::map<std::string, Factory>& factories();
};
