// Asynchronous HTTP for the system: GET with a form-encoded query, POST with a form-encoded
// body. Completions run on the event thread only, from poll(), which the loop calls at the
// start of every frame; nothing here ever blocks a frame. Failures (transport errors,
// time-outs, non-2xx statuses) come back in the response and as one log line without the
// query or the body, which carry keys. Every request is kept for the "http" dump section,
// which lists the requests of every live client in the order they were made (the last
// kMaxLogged of each); parameters named secret are kept there masked. Answers are bounded as
// the transport says: kept bodies up to 64 KB, redirects not followed.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/net/HttpTransport.h"

namespace rt {

class Loop;

using HttpParams = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
  public:
    static constexpr double kDefaultTimeoutMs = 30000;
    // The most requests kept for the dump per client; older ones are forgotten.
    static constexpr size_t kMaxLogged = 500;

    using Callback = std::function<void(const HttpResponse&)>;

    struct LogEntry {
        uint64_t order = 0;  // across all clients
        std::string method;
        std::string url;
        std::string body;
        bool done = false;
        int status = 0;
        std::string error;
    };

    // Polled by `loop` at every frame when one is given (the current loop by default); the
    // client must not outlive it. Destroying the client drops the pending callbacks.
    explicit HttpClient(std::unique_ptr<HttpTransport> transport = HttpTransport::createDefault());
    HttpClient(std::unique_ptr<HttpTransport> transport, Loop* loop);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // `timeoutMs` 0 takes the client's time-out. `done` never runs before get() returns.
    void get(const std::string& url, const HttpParams& query, Callback done, double timeoutMs = 0);
    void post(const std::string& url, const HttpParams& form, Callback done, double timeoutMs = 0);

    void setUserAgent(const std::string& agent) { userAgent_ = agent; }
    const std::string& userAgent() const { return userAgent_; }
    // Names of query and form parameters whose values are kept as "masked" in the request
    // log (keys, ids); the request itself carries them unchanged.
    void setSecretParameters(std::vector<std::string> names) { secretNames_ = std::move(names); }
    static constexpr const char* kMasked = "masked";
    // Whether the callbacks read the answers' bodies; when not, bodies are dropped as they
    // arrive (the status still comes back). On by default.
    void setKeepsBodies(bool keep) { keepsBodies_ = keep; }
    void setTimeoutMs(double ms) { timeoutMs_ = ms; }
    double timeoutMs() const { return timeoutMs_; }

    // Runs the callbacks of the requests that finished since the last poll.
    void poll();
    size_t inFlight() const { return pending_.size(); }
    // Polls, pausing a millisecond in between, until nothing is in flight or `realMs` of
    // wall-clock time have passed; true when all finished. For tests and headless runs:
    // it blocks, so never call it on the frame path.
    bool finishAll(double realMs);

    const std::deque<LogEntry>& requestLog() const { return log_; }

    // RFC 3986 percent-encoding: unreserved characters (A-Z a-z 0-9 - . _ ~) kept, every
    // other byte as %XX in upper-case hex; a space is %20 in queries and bodies alike.
    static std::string percentEncode(std::string_view text);
    // name=value pairs, each side percent-encoded, joined with '&'.
    static std::string formEncode(const HttpParams& params);

  private:
    struct Pending {
        Callback done;
        uint64_t order;    // of its log entry
        std::string what;  // method, host and path, for the failure's log line
    };
    void send(const std::string& method, const std::string& url, const std::string& body,
              LogEntry logged, Callback done, double timeoutMs);
    HttpParams masked(const HttpParams& params) const;
    static nlohmann::json dumpAll();
    void finish(uint64_t id, const HttpResponse& response);

    std::unique_ptr<HttpTransport> transport_;
    Loop* loop_ = nullptr;
    uint64_t pollerId_ = 0;
    std::string userAgent_;
    std::vector<std::string> secretNames_;
    double timeoutMs_ = kDefaultTimeoutMs;
    bool keepsBodies_ = true;
    uint64_t nextId_ = 1;
    std::map<uint64_t, Pending> pending_;
    std::vector<HttpCompletion> refused_;  // answered at the next poll, never from get()
    std::deque<LogEntry> log_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt
