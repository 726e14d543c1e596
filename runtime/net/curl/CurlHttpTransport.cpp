#include "runtime/net/curl/CurlHttpTransport.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "runtime/net/curl/CurlLibrary.h"

namespace rt {

std::unique_ptr<HttpTransport> HttpTransport::createDefault() {
    return std::make_unique<CurlHttpTransport>();
}

struct CurlHttpTransport::Transfer {
    const CurlLibrary* curl = nullptr;
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;  // curl reads the POST body from here, not from a copy
    std::string responseBody;
    bool keepBody = true;
    bool tooLarge = false;

    ~Transfer() {
        curl->slistFreeAll(headers);
        curl->easyCleanup(easy);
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
std::string reasonFor(const CurlLibrary& curl, CURLcode code, CURL* easy) {
    long osErrno = 0;
    curl.easyGetinfo(easy, CURLINFO_OS_ERRNO, &osErrno);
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
            return curl.easyStrerror(code);
    }
}

}  // namespace

CurlHttpTransport::CurlHttpTransport() = default;

CurlHttpTransport::~CurlHttpTransport() {
    if (!curl_) return;
    for (auto& [easy, transfer] : transfers_)
        curl_->multiRemoveHandle(multiOf(multi_), transfer->easy);
    transfers_.clear();
    curl_->multiCleanup(multiOf(multi_));
}

void CurlHttpTransport::start(uint64_t id, const HttpRequest& request) {
    if (!curl_) {
        std::string reason;
        curl_ = CurlLibrary::open(reason);
        if (curl_) multi_ = curl_->multiInit();
        if (!curl_ || !multi_) {
            curl_ = nullptr;
            HttpResponse failed;
            failed.error = reason.empty() ? "no HTTP transfers could be made" : reason;
            refused_.push_back({id, std::move(failed)});
            return;
        }
    }
    auto t = std::make_unique<Transfer>();
    t->curl = curl_;
    t->id = id;
    t->easy = curl_->easyInit();
    CURL* e = t->easy;
    auto setopt = curl_->easySetopt;
    setopt(e, CURLOPT_URL, request.url.c_str());
    setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is answered as it came (a 3xx status, so a failure): following one could
    // carry a POST body, keys included, to any other host.
    setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    setopt(e, CURLOPT_USERAGENT, request.userAgent.c_str());
    // At least a millisecond: curl reads 0 as "never time out", and every request has one.
    setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(request.timeoutMs)));
    setopt(e, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from the resolver's time-out
    // Compressed answers are inflated only where the body is kept, and only up to its limit
    // (appendBody stops the transfer beyond it); a dropped body is never inflated.
    t->keepBody = request.keepBody;
    if (request.keepBody) setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
    setopt(e, CURLOPT_WRITEDATA, t.get());
    setopt(e, CURLOPT_PRIVATE, t.get());
    // No "Expect: 100-continue" round trip before a body.
    t->headers = curl_->slistAppend(t->headers, "Expect:");
    if (request.method == "POST") {
        t->requestBody = request.body;
        t->headers =
            curl_->slistAppend(t->headers, "Content-Type: application/x-www-form-urlencoded");
        setopt(e, CURLOPT_POST, 1L);
        setopt(e, CURLOPT_POSTFIELDS, t->requestBody.c_str());
        setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
    }
    setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_->multiAddHandle(multiOf(multi_), e);
    transfers_[e] = std::move(t);
}

std::vector<HttpCompletion> CurlHttpTransport::poll() {
    std::vector<HttpCompletion> done;
    done.swap(refused_);
    if (transfers_.empty()) return done;
    int running = 0;
    curl_->multiPerform(multiOf(multi_), &running);
    int queued = 0;
    while (CURLMsg* msg = curl_->multiInfoRead(multiOf(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* e = msg->easy_handle;
        CURLcode code = msg->data.result;
        auto it = transfers_.find(e);
        if (it == transfers_.end()) continue;
        HttpResponse response;
        if (code == CURLE_OK) {
            long status = 0;
            curl_->easyGetinfo(e, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(it->second->responseBody);
        } else if (it->second->tooLarge) {
            response.error = kBodyTooLarge;
        } else {
            response.error = reasonFor(*curl_, code, e);
        }
        done.push_back({it->second->id, std::move(response)});
        curl_->multiRemoveHandle(multiOf(multi_), e);
        transfers_.erase(it);
    }
    return done;
}

}  // namespace rt
