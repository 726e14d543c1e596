#include "runtime/platform/DevicePlatform.h"

#include "runtime/automation/Automation.h"
#include "runtime/diagnostics/Log.h"

namespace rt {

DevicePlatform::DevicePlatform(DevicePreset device, std::string dataDir, PackageDescriptor package)
    : device_(std::move(device)), dataDir_(std::move(dataDir)), package_(std::move(package)) {
    Automation::addDumpSection("analytics", [this] { return record_.entries(); });
    Automation::addDumpSection("config", [this] { return config_.summary(); });
    Automation::addDumpSection("package", [this] {
        return nlohmann::json{
            {"id", package_.id}, {"name", package_.name}, {"version", package_.version}};
    });
    Automation::addDumpSection("opened_addresses", [this] { return nlohmann::json(opened_); });
    Automation::addDumpSection("announcements", [this] { return nlohmann::json(announced_); });
}

DevicePlatform::~DevicePlatform() {
    Automation::removeDumpSection("analytics");
    Automation::removeDumpSection("config");
    Automation::removeDumpSection("package");
    Automation::removeDumpSection("opened_addresses");
    Automation::removeDumpSection("announcements");
}

void DevicePlatform::announce(const std::string& text) {
    constexpr size_t kKept = 50;
    if (announced_.size() == kKept) announced_.erase(announced_.begin());
    announced_.push_back(text);
}

void DevicePlatform::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    Log::line(backendName() + (active ? ": activate" : ": deactivate"));
    dispatchEvent(active ? ACTIVATE : DEACTIVATE);
}

}  // namespace rt
