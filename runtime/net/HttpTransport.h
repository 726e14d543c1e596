// The seam between the HTTP client and the platform's network stack: a transport starts
// fully formed requests and, when polled, hands back the ones that finished. It never calls
// back on its own and never blocks; one implementation per backend (libcurl on the desktop).
// Answers are bounded: a kept body of more than kMaxBodyBytes fails the request, a body
// nobody reads is dropped as it arrives, and redirects are not followed (they fail too).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct HttpRequest {
    std::string method;  // "GET" or "POST"
    std::string url;     // with the query already on it
    std::string body;    // form-encoded (POST only)
    std::string userAgent;
    double timeoutMs = 0;
    bool keepBody = true;  // false: the answer's body is dropped as it arrives
};

// The most of an answer's body that is kept (after any decompression).
constexpr size_t kMaxBodyBytes = size_t{64} * 1024;
// The error of an answer whose kept body would be longer.
constexpr const char* kBodyTooLarge = "answer too large";

struct HttpResponse {
    int status = 0;  // 0 when the transfer itself failed
    std::string body;
    std::string error;  // transport failure ("timed out", "connection refused"); else empty
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpCompletion {
    uint64_t id;
    HttpResponse response;
};

class HttpTransport {
  public:
    virtual ~HttpTransport() = default;
    // Starts the transfer; its completion comes out of a later poll() under the same id.
    virtual void start(uint64_t id, const HttpRequest& request) = 0;
    // Moves every transfer on without waiting and returns those that finished.
    virtual std::vector<HttpCompletion> poll() = 0;

    // The platform's own transport (defined by the backend's network code).
    static std::unique_ptr<HttpTransport> createDefault();
};

}  // namespace rt
