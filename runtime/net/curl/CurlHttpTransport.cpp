#include "runtime/net/curl/CurlHttpTransport.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include <curl/curl.h>

namespace rt {

std::unique_ptr<HttpTransport> HttpTransport::createDefault() {
    return std::make_unique<CurlHttpTransport>();
}

struct CurlHttpTransport::Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;  // curl reads the POST body from here, not from a copy
    std::string responseBody;
    bool keepBody = true;
    bool tooLarge = false;

    ~Transfer() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }
};

namespace {

CURLM* multiOf(void* m) {
    return static_cast<CURLM*>(m);
}

// Returning less than was given makes curl stop the transfer (CURLE_WRITE_ERROR).
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlHttpTransport::Transfer*>(user);
    size_t bytes = size * count;
    if (!t->keepBody) return bytes;
    if (t->responseBody.size() + bytes > kMaxBodyBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->responseBody.append(data, bytes);
    return bytes;
}

// Short reasons for the failures the app meets; curl's own words for the rest.
std::string reasonFor(CURLcode code, CURL* easy) {
    long osErrno = 0;
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osErrno);
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return "timed out";
        case CURLE_COULDNT_CONNECT:
            return osErrno == ECONNREFUSED ? "connection refused" : "could not connect";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "host not found";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "not an http or https address";
        default:
            return curl_easy_strerror(code);
    }
}

}  // namespace

CurlHttpTransport::CurlHttpTransport() {
    // Once per program, before any other curl call; the event thread is the only caller.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    multi_ = curl_multi_init();
}

CurlHttpTransport::~CurlHttpTransport() {
    for (auto& [easy, transfer] : transfers_)
        curl_multi_remove_handle(multiOf(multi_), transfer->easy);
    transfers_.clear();
    curl_multi_cleanup(multiOf(multi_));
}

void CurlHttpTransport::start(uint64_t id, const HttpRequest& request) {
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is answered as it came (a 3xx status, so a failure): following one could
    // carry a POST body, keys included, to any other host.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, request.userAgent.c_str());
    // At least a millisecond: curl reads 0 as "never time out", and every request has one.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(request.timeoutMs)));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from the resolver's time-out
    // Compressed answers are inflated only where the body is kept, and only up to its limit
    // (appendBody stops the transfer beyond it); a dropped body is never inflated.
    t->keepBody = request.keepBody;
    if (request.keepBody) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // No "Expect: 100-continue" round trip before a body.
    t->headers = curl_slist_append(t->headers, "Expect:");
    if (request.method == "POST") {
        t->requestBody = request.body;
        t->headers =
            curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(t->requestBody.size()));
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_multi_add_handle(multiOf(multi_), e);
    transfers_[e] = std::move(t);
}

std::vector<HttpCompletion> CurlHttpTransport::poll() {
    std::vector<HttpCompletion> done;
    if (transfers_.empty()) return done;
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* e = msg->easy_handle;
        CURLcode code = msg->data.result;
        auto it = transfers_.find(e);
        if (it == transfers_.end()) continue;
        HttpResponse response;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(it->second->responseBody);
        } else if (it->second->tooLarge) {
            response.error = kBodyTooLarge;
        } else {
            response.error = reasonFor(code, e);
        }
        done.push_back({it->second->id, std::move(response)});
        curl_multi_remove_handle(multiOf(multi_), e);
        transfers_.erase(it);
    }
    return done;
}

}  // namespace rt
