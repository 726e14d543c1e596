#include "runtime/analytics/AnalyticsRecord.h"

#include "runtime/diagnostics/Log.h"

namespace rt {

void AnalyticsRecord::call(const std::string& service, const std::string& name,
                           nlohmann::json args) {
    std::string line = service + ": " + name;
    if (!args.empty())
        line += " " + args.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Log::line(line);
    add({{"service", service}, {"call", name}, {"args", std::move(args)}});
}

void AnalyticsRecord::request(const std::string& service, const std::string& method,
                              const std::string& url, const std::string& body) {
    add({{"service", service}, {"method", method}, {"url", url}, {"body", body}});
}

void AnalyticsRecord::add(nlohmann::json entry) {
    if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin());
    entries_.push_back(std::move(entry));
}

}  // namespace rt
