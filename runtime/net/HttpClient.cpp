#include "runtime/net/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "runtime/automation/Automation.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/event/Loop.h"
#include "runtime/platform/Platform.h"
#include "runtime/platform/WebAddress.h"

#ifndef PT_VERSION
#define PT_VERSION "0"
#endif

namespace rt {

namespace {

// Host and path only: the scheme, any user:password@, the query and the fragment may
// carry secrets and stay out of the log.
std::string hostAndPath(std::string_view url) {
    if (!isWebAddress(url)) return "(not a web address)";
    size_t start = url.find("://");
    start = start == std::string_view::npos ? 0 : start + 3;
    std::string_view rest = url.substr(start);
    rest = rest.substr(0, rest.find_first_of("?#"));
    size_t at = rest.substr(0, rest.find('/')).rfind('@');
    if (at != std::string_view::npos) rest = rest.substr(at + 1);
    return std::string(rest);
}

std::vector<HttpClient*>& liveClients() {
    static std::vector<HttpClient*> clients;
    return clients;
}
uint64_t gNextOrder = 1;

std::string withQuery(const std::string& url, const HttpParams& query) {
    if (query.empty()) return url;
    return url + (url.find('?') == std::string::npos ? '?' : '&') + HttpClient::formEncode(query);
}

std::string defaultUserAgent() {
    std::string version = Platform::hasCurrent() ? Platform::current().package().version : "";
    return "PeriodicTable/" + (version.empty() ? std::string(PT_VERSION) : version);
}

}  // namespace

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport)
    : HttpClient(std::move(transport), Loop::hasCurrent() ? &Loop::current() : nullptr) {}

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport, Loop* loop)
    : transport_(std::move(transport)), loop_(loop), userAgent_(defaultUserAgent()) {
    if (loop_)
        pollerId_ = loop_->addPoller([this] { poll(); }, [this] { return !pending_.empty(); });
    liveClients().push_back(this);
    Automation::addDumpSection("http", dumpAll);
}

HttpClient::~HttpClient() {
    *alive_ = false;
    if (loop_) loop_->removePoller(pollerId_);
    std::erase(liveClients(), this);
    if (liveClients().empty()) Automation::removeDumpSection("http");
}

nlohmann::json HttpClient::dumpAll() {
    std::vector<const LogEntry*> all;
    for (const HttpClient* client : liveClients()) {
        for (const LogEntry& e : client->log_) all.push_back(&e);
    }
    std::sort(all.begin(), all.end(),
              [](const LogEntry* a, const LogEntry* b) { return a->order < b->order; });
    nlohmann::json list = nlohmann::json::array();
    for (const LogEntry* e : all) {
        nlohmann::json item = {
            {"method", e->method}, {"url", e->url}, {"body", e->body}, {"status", nullptr}};
        if (e->done) item["status"] = e->status;
        if (!e->error.empty()) item["error"] = e->error;
        list.push_back(std::move(item));
    }
    return list;
}

HttpParams HttpClient::masked(const HttpParams& params) const {
    HttpParams out = params;
    for (auto& [name, value] : out) {
        if (std::find(secretNames_.begin(), secretNames_.end(), name) != secretNames_.end())
            value = kMasked;
    }
    return out;
}

std::string HttpClient::percentEncode(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        bool unreserved =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (unreserved || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string HttpClient::formEncode(const HttpParams& params) {
    std::string out;
    for (const auto& [name, value] : params) {
        if (!out.empty()) out += '&';
        out += percentEncode(name) + '=' + percentEncode(value);
    }
    return out;
}

void HttpClient::get(const std::string& url, const HttpParams& query, Callback done,
                     double timeoutMs) {
    LogEntry logged{0, "GET", withQuery(url, masked(query)), ""};
    send("GET", withQuery(url, query), "", std::move(logged), std::move(done), timeoutMs);
}

void HttpClient::post(const std::string& url, const HttpParams& form, Callback done,
                      double timeoutMs) {
    LogEntry logged{0, "POST", url, formEncode(masked(form))};
    send("POST", url, formEncode(form), std::move(logged), std::move(done), timeoutMs);
}

void HttpClient::send(const std::string& method, const std::string& url, const std::string& body,
                      LogEntry logged, Callback done, double timeoutMs) {
    uint64_t id = nextId_++;
    logged.order = gNextOrder++;
    pending_[id] = {std::move(done), logged.order, method + " " + hostAndPath(logged.url)};
    log_.push_back(std::move(logged));
    if (log_.size() > kMaxLogged) log_.pop_front();
    if (!isWebAddress(url)) {
        refused_.push_back({id, {0, "", "not an http or https address"}});
        return;
    }
    transport_->start(
        id, {method, url, body, userAgent_, timeoutMs > 0 ? timeoutMs : timeoutMs_, keepsBodies_});
}

void HttpClient::poll() {
    std::vector<HttpCompletion> finished = std::move(refused_);
    refused_.clear();
    for (HttpCompletion& c : transport_->poll()) finished.push_back(std::move(c));
    // A callback may start requests or destroy this client; stop at once if it did.
    std::shared_ptr<bool> alive = alive_;
    for (HttpCompletion& c : finished) {
        if (!*alive) return;
        finish(c.id, c.response);
    }
}

void HttpClient::finish(uint64_t id, const HttpResponse& response) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    Pending p = std::move(it->second);
    pending_.erase(it);
    // Recent entries are at the back; a request that outlived kMaxLogged others has none.
    auto entry = std::find_if(log_.rbegin(), log_.rend(),
                              [&](const LogEntry& e) { return e.order == p.order; });
    if (entry != log_.rend()) {
        entry->done = true;
        entry->status = response.status;
        entry->error = response.error;
    }
    if (!response.ok()) {
        std::string reason =
            response.error.empty() ? "status " + std::to_string(response.status) : response.error;
        Log::line("http: " + p.what + " failed: " + reason);
    }
    if (p.done) p.done(response);
}

bool HttpClient::finishAll(double realMs) {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(realMs);
    for (;;) {
        poll();
        if (pending_.empty()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace rt
