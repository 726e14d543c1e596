// The desktop transport: libcurl's multi interface driven by curl_multi_perform from
// poll(), so the event thread never waits on the network (the resolver runs on curl's own
// thread). Any number of transfers run at once; only http and https are allowed. libcurl is
// opened at the first request; where it cannot be, each request fails with the reason.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "runtime/net/HttpTransport.h"

namespace rt {

class CurlLibrary;

class CurlHttpTransport : public HttpTransport {
  public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    void start(uint64_t id, const HttpRequest& request) override;
    std::vector<HttpCompletion> poll() override;

    struct Transfer;  // public for curl's write callback

  private:
    const CurlLibrary* curl_ = nullptr;  // opened at the first request
    void* multi_ = nullptr;  // CURLM*, kept out of the header so that curl stays in this folder
    std::vector<HttpCompletion>
        refused_;  // requests made without a library, failed at the next poll
    std::map<void*, std::unique_ptr<Transfer>> transfers_;  // by CURL* easy handle
};

}  // namespace rt
