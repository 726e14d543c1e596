// Real HTTP on 127.0.0.1 for the clients' tests: a server at an ephemeral port that records
// every request it receives (method, path, user agent, decoded query or form parameters)
// and answers 200 unless told otherwise for a path; and a port that refuses connections.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>

namespace testnet {

using ParamSet = std::multiset<std::pair<std::string, std::string>>;

struct Received {
    std::string method;
    std::string path;
    std::string userAgent;
    std::string contentType;
    ParamSet params;  // the query of a GET, the form of a POST, decoded
};

class RecordingServer {
  public:
    RecordingServer() {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            Received r{req.method,
                       req.path,
                       req.get_header_value("User-Agent"),
                       req.get_header_value("Content-Type"),
                       {}};
            for (const auto& [name, value] : req.params) r.params.insert({name, value});
            received_.push_back(std::move(r));
            auto answer = answers_.find(req.path);
            res.status = answer == answers_.end() ? 200 : answer->second.first;
            res.set_content(answer == answers_.end() ? "{\"success\":true}" : answer->second.second,
                            "text/plain");
        };
        server_.Get(".*", handle);
        server_.Post(".*", handle);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RecordingServer() {
        server_.stop();
        thread_.join();
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return "http://" + host() + path; }

    void answer(const std::string& path, int status, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[path] = {status, body};
    }
    std::vector<Received> received() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }
    size_t count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_.size();
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Received> received_;
    std::map<std::string, std::pair<int, std::string>> answers_;
};

// A port bound on 127.0.0.1 with nothing listening: connecting to it is refused.
class DeadPort {
  public:
    DeadPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // Without a bound port the refusal would come from port 0, whatever the code does.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("cannot bind a port on 127.0.0.1");
        port_ = ntohs(addr.sin_port);
    }
    ~DeadPort() { ::close(fd_); }
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace testnet
