#include "runtime/backend/web/WebHttpTransport.h"

#include <emscripten/fetch.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

#include "runtime/platform/WebAddress.h"

namespace rt {

std::unique_ptr<HttpTransport> HttpTransport::createDefault() {
    return std::make_unique<WebHttpTransport>();
}

struct WebHttpTransport::Transfer {
    WebHttpTransport* owner = nullptr;
    uint64_t id = 0;
    std::string body;  // the fetch reads the request's body from here
    double startedMs = 0;
    double timeoutMs = 0;
    bool keepBody = true;
    emscripten_fetch_t* fetch = nullptr;
};

WebHttpTransport::~WebHttpTransport() {
    // Closing a transfer in flight aborts it and calls its error handler at once: unhook first.
    for (auto& [id, transfer] : transfers_) {
        transfer->fetch->userData = nullptr;
        emscripten_fetch_close(transfer->fetch);
    }
}

void WebHttpTransport::start(uint64_t id, const HttpRequest& request) {
    // The client has refused every address that is not http or https before it gets here.
    auto t = std::make_unique<Transfer>();
    t->owner = this;
    t->id = id;
    t->body = request.body;
    t->startedMs = emscripten_performance_now();
    t->timeoutMs = std::max(1.0, request.timeoutMs);
    t->keepBody = request.keepBody;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, request.method == "POST" ? "POST" : "GET",
                 sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(t->timeoutMs);
    attr.onsuccess = &WebHttpTransport::succeeded;
    attr.onerror = &WebHttpTransport::failed;
    attr.userData = t.get();
    static const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded",
                                               nullptr};
    if (request.method == "POST") {
        attr.requestHeaders = kFormHeaders;
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    transfers_[id] = std::move(t);
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
    // A fetch can fail before emscripten_fetch returns, and is then already finished.
    auto it = transfers_.find(id);
    if (it != transfers_.end()) it->second->fetch = fetch;
}

void WebHttpTransport::succeeded(emscripten_fetch_t* fetch) {
    if (auto* t = static_cast<Transfer*>(fetch->userData)) t->owner->finish(fetch, true);
}

void WebHttpTransport::failed(emscripten_fetch_t* fetch) {
    if (auto* t = static_cast<Transfer*>(fetch->userData)) t->owner->finish(fetch, false);
}

void WebHttpTransport::finish(emscripten_fetch_t* fetch, bool ok) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    HttpResponse response;
    // An answer with an error status still is an answer: its status and body go back as they
    // came. Status 0 means there was none: the browser reports neither why nor whether the
    // time ran out, so the time taken tells.
    // The browser holds the whole answer before it is seen here (and follows redirects on
    // its own), so only the kept copy is bounded.
    if (t->keepBody && fetch->numBytes > kMaxBodyBytes) {
        response.error = kBodyTooLarge;
    } else if (ok || fetch->status != 0) {
        response.status = fetch->status;
        if (t->keepBody && fetch->data && fetch->numBytes)
            response.body.assign(fetch->data, size_t(fetch->numBytes));
    } else if (emscripten_performance_now() - t->startedMs >= t->timeoutMs * 0.95) {
        response.error = "timed out";
    } else {
        response.error = "could not connect (refused, unreachable or not allowed from this page)";
    }
    done_.push_back({t->id, std::move(response)});
    fetch->userData = nullptr;
    uint64_t id = t->id;
    emscripten_fetch_close(fetch);  // finished: no handler runs again
    transfers_.erase(id);
}

std::vector<HttpCompletion> WebHttpTransport::poll() {
    std::vector<HttpCompletion> done;
    done.swap(done_);
    return done;
}

}  // namespace rt
