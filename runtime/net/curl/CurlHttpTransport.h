// The desktop transport: libcurl's multi interface driven by curl_multi_perform from
// poll(), so the event thread never waits on the network (the resolver runs on curl's own
// thread). Any number of transfers run at once; only http and https are allowed.
#pragma once

#include <map>
#include <memory>

#include "runtime/net/HttpTransport.h"

namespace rt {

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
    void* multi_;  // CURLM*, kept out of the header so that curl stays in this folder
    std::map<void*, std::unique_ptr<Transfer>> transfers_;  // by CURL* easy handle
};

}  // namespace rt
