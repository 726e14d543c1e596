// The HTTP client against a server that means harm, on 127.0.0.1: answers far larger than
// anything the app reads, a small gzip answer that inflates to 64 MB, a redirect to another
// host, and a reply that stalls half way. Each must end as a bounded failure (or a dropped
// body), never as memory use without end or a request sent on to someone else.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/net/HttpClient.h"
#include "tests/support/RecordingServer.h"

using namespace rt;

namespace {

std::string gzipOfZeros(size_t size) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);  // +16: gzip framing
    std::string zeros(1 << 20, '\0'), out;
    char buffer[1 << 16];
    for (size_t done = 0; done < size; done += zeros.size()) {
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(zeros.size());
        int flush = done + zeros.size() >= size ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// A server that answers every connection by writing what `answer` produces for the request
// path, in pieces, until the piece function returns false or the client goes away.
class HostileServer {
  public:
    // Writes the answer for `path` through `send`, which is false once the client has gone.
    using Answer = std::function<void(const std::string& path,
                                      const std::function<bool(const std::string&)>& send)>;

    explicit HostileServer(Answer answer) : answer_(std::move(answer)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // A server that did not bind would leave every case to port 0, whatever the client does.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
            ::listen(fd_, 16) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~HostileServer() {
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    bool stopping() const { return stopping_; }

  private:
    void serve() {
        for (;;) {
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, size_t(n));
            }
            size_t start = request.find(' ') + 1;
            std::string path = request.substr(start, request.find(' ', start) - start);
            answer_(path, [client](const std::string& bytes) {
                return ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                       ssize_t(bytes.size());
            });
            ::close(client);
        }
    }

    Answer answer_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

constexpr size_t kHuge = size_t(256) << 20;  // far beyond any body the app keeps

struct Case {
    const char* what;
    const char* path;
    bool keepBody;
    int status;         // wanted
    const char* error;  // wanted
    size_t bodySize;    // wanted
};

class HttpHostileServerTest : public ::testing::Test {
  protected:
    HttpResponse fetch(HttpClient& client, const std::string& url, bool post = false) {
        HttpResponse got;
        auto done = [&](const HttpResponse& r) { got = r; };
        if (post)
            client.post(url, {{"tid", "UA-SECRET"}}, done, 2000);
        else
            client.get(url, {}, done, 2000);
        EXPECT_TRUE(client.finishAll(20000));
        return got;
    }

    testnet::RecordingServer elsewhere;
    const std::string bomb = gzipOfZeros(size_t(64) << 20);
    HostileServer server{[this](const std::string& path, const auto& send) {
        auto headers = [&](const std::string& extra, size_t length) {
            return send("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                        std::to_string(length) + "\r\n" + extra + "\r\n");
        };
        if (path == "/huge") {
            if (!headers("", kHuge)) return;
            std::string piece(1 << 20, 'x');
            for (size_t sent = 0; sent < kHuge && !server.stopping(); sent += piece.size())
                if (!send(piece)) return;
        } else if (path == "/limit") {
            headers("", kMaxBodyBytes) && send(std::string(kMaxBodyBytes, 'y'));
        } else if (path == "/bomb") {
            headers("Content-Encoding: gzip\r\n", bomb.size()) && send(bomb);
        } else if (path == "/redirect") {
            send("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + elsewhere.url("/collect") +
                 "\r\nContent-Length: 0\r\n\r\n");
        } else if (path == "/stall") {
            if (!headers("", 1000) || !send("half")) return;
            while (!server.stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }};
};

TEST_F(HttpHostileServerTest, AnswersAreBoundedAndRedirectsNotFollowed) {
    ASSERT_LT(bomb.size(), kMaxBodyBytes * 2) << "the bomb must be small on the wire";
    const Case cases[] = {
        {"a huge kept body fails as soon as it passes the limit", "/huge", true, 0, kBodyTooLarge,
         0},
        {"a huge body nobody reads is dropped as it arrives", "/huge", false, 200, "", 0},
        {"a body of exactly the limit is kept whole", "/limit", true, 200, "", kMaxBodyBytes},
        {"a gzip bomb inflates no further than the limit", "/bomb", true, 0, kBodyTooLarge, 0},
        {"a gzip bomb nobody reads is never inflated", "/bomb", false, 200, "", 0},
        {"a redirect is a failed request", "/redirect", true, 307, "", 0},
        {"a reply that stalls half way times out", "/stall", true, 0, "timed out", 0},
    };
    for (const Case& c : cases) {
        HttpClient client(HttpTransport::createDefault(), nullptr);
        client.setKeepsBodies(c.keepBody);
        auto started = std::chrono::steady_clock::now();
        HttpResponse r = fetch(client, server.url(c.path), std::string(c.path) == "/redirect");
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(r.body.size(), c.bodySize) << c.what;
        EXPECT_FALSE(c.status != 200 && r.ok()) << c.what;
        EXPECT_LT(seconds, 10.0) << c.what;
    }
    EXPECT_EQ(elsewhere.count(), 0u) << "the redirect's POST, key included, went to another host";
}

}  // namespace
