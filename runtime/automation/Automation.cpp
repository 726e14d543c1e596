#include "runtime/automation/Automation.h"

namespace rt {

std::map<std::string, Automation::Entry>& Automation::commands() {
    static std::map<std::string, Entry> c;
    return c;
}

std::map<std::string, std::function<nlohmann::json()>>& Automation::sections() {
    static std::map<std::string, std::function<nlohmann::json()>> s;
    return s;
}

void Automation::addCommand(const std::string& name, int minArgs, int maxArgs, Command run,
                            Check check) {
    commands()[name] = {minArgs, maxArgs, std::move(run), std::move(check)};
}

void Automation::removeCommand(const std::string& name) {
    commands().erase(name);
}

const Automation::Entry* Automation::findCommand(const std::string& name) {
    auto it = commands().find(name);
    return it == commands().end() ? nullptr : &it->second;
}

void Automation::addDumpSection(const std::string& name, std::function<nlohmann::json()> build) {
    sections()[name] = std::move(build);
}

void Automation::removeDumpSection(const std::string& name) {
    sections().erase(name);
}

nlohmann::json Automation::dump() {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, build] : sections()) out[name] = build();
    return out;
}

void Automation::reset() {
    commands().clear();
    sections().clear();
}

}  // namespace rt
