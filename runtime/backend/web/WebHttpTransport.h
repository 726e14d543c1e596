// The browser's transport: each request is an emscripten_fetch into memory, which the
// browser runs on its own; its answer is kept until the next poll() hands it over, so a
// completion always arrives on the event thread at the start of a frame. Only http and https
// addresses are fetched. The browser sets the User-Agent itself (a page may not), and a
// cross-origin service answers only if it allows this page's origin.
#pragma once

#include <map>
#include <memory>

#include "runtime/net/HttpTransport.h"

struct emscripten_fetch_t;

namespace rt {

class WebHttpTransport : public HttpTransport {
  public:
    WebHttpTransport() = default;
    ~WebHttpTransport() override;
    WebHttpTransport(const WebHttpTransport&) = delete;
    WebHttpTransport& operator=(const WebHttpTransport&) = delete;

    void start(uint64_t id, const HttpRequest& request) override;
    std::vector<HttpCompletion> poll() override;

  private:
    struct Transfer;
    static void succeeded(emscripten_fetch_t* fetch);
    static void failed(emscripten_fetch_t* fetch);
    void finish(emscripten_fetch_t* fetch, bool ok);

    std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
    std::vector<HttpCompletion> done_;
};

}  // namespace rt
