#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "runtime/analytics/AnalyticsRecord.h"
#include "runtime/automation/Automation.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/event/Loop.h"
#include "runtime/net/HttpClient.h"
#include "tests/support/RecordingServer.h"

using namespace rt;

namespace {

// A real HTTP server on 127.0.0.1 at an ephemeral port, answering on its own threads.
class LocalServer {
  public:
    LocalServer() {
        // Enough workers that a held request never starves the others, and one request per
        // connection so no worker sits on an idle keep-alive connection.
        server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        server_.set_keep_alive_max_count(1);
        // The query exactly as it arrived, so the test sees our encoding byte for byte.
        server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            size_t q = req.target.find('?');
            res.set_content(q == std::string::npos ? "" : req.target.substr(q + 1), "text/plain");
        });
        server_.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("User-Agent"), "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string decoded;
            for (const auto& [name, value] : req.params) decoded += "[" + name + "=" + value + "]";
            // Three lines: the body as it arrived, its type, and what a standard decoder read.
            res.set_content(req.body + "\n" + req.get_header_value("Content-Type") + "\n" + decoded,
                            "text/plain");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        server_.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/file");
        });
        // Never answers in time: holds the request until the server is torn down.
        server_.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        // The library listens with a backlog of 5; connections beyond it would wait out the
        // kernel's SYN retries (a second and more), so the test widens it on the same socket.
        int listenFd = -1;
        server_.set_socket_options([&listenFd](int fd) {
            httplib::default_socket_options(fd);
            listenFd = fd;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ::listen(listenFd, 512);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the listening loop has begun would be lost and the join would hang.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
};

using testnet::DeadPort;

constexpr double kGenerousMs = 20000;  // a deadline only a hung client would reach

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEnabled(true);
        Log::clear();
    }
    void TearDown() override {
        Log::clear();
        Log::setEnabled(false);
    }
    // Sends through `client` and waits (in real time) for the one response.
    HttpResponse fetch(const std::function<void(HttpClient::Callback)>& send) {
        HttpResponse got;
        bool done = false;
        send([&](const HttpResponse& r) {
            got = r;
            done = true;
        });
        EXPECT_TRUE(client.finishAll(kGenerousMs));
        EXPECT_TRUE(done);
        return got;
    }
    std::vector<std::string> logLines() const { return Log::lines(); }

    LocalServer server;
    HttpClient client{HttpTransport::createDefault(), nullptr};
};

}  // namespace

TEST(HttpFormEncoding, PercentEncodesEverythingButUnreserved) {
    struct Case {
        std::string in, want;
    };
    for (const Case& c : {
             Case{"", ""}, Case{"AZaz09", "AZaz09"}, Case{"-._~", "-._~"}, Case{" ", "%20"},
             Case{"+", "%2B"}, Case{"a b+c", "a%20b%2Bc"}, Case{"&=?#/%", "%26%3D%3F%23%2F%25"},
             Case{"!*'()", "%21%2A%27%28%29"}, Case{"\xC3\xBC", "%C3%BC"},  // ü, byte by byte
             Case{"\xE2\x82\xAC", "%E2%82%AC"},                             // €
             Case{std::string("a\0b", 3), "a%00b"},  // an embedded NUL is a byte like any other
             Case{"\x7F\xFF\n", "%7F%FF%0A"},        // upper-case hex
         }) {
        EXPECT_EQ(HttpClient::percentEncode(c.in), c.want) << "for \"" << c.in << "\"";
    }
}

TEST(HttpFormEncoding, JoinsPairsInOrder) {
    EXPECT_EQ(HttpClient::formEncode({}), "");
    EXPECT_EQ(HttpClient::formEncode({{"a", "1"}}), "a=1");
    EXPECT_EQ(HttpClient::formEncode({{"b", "2"}, {"a", ""}, {"b", "3"}}), "b=2&a=&b=3");
    EXPECT_EQ(HttpClient::formEncode({{"the key", "x=y&z"}}), "the%20key=x%3Dy%26z");
}

TEST_F(HttpClientTest, GetPutsTheEncodedQueryOnTheAddress) {
    struct Case {
        std::string path;
        HttpParams query;
        std::string want;
    };
    for (const Case& c : {
             Case{"/echo", {}, ""},
             Case{"/echo", {{"q", "a b&c"}, {"name", "\xC3\xBC"}}, "q=a%20b%26c&name=%C3%BC"},
             Case{"/echo?fixed=1", {{"more", "2"}}, "fixed=1&more=2"},
         }) {
        HttpResponse r = fetch([&](auto done) { client.get(server.url(c.path), c.query, done); });
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.body, c.want) << "for " << c.path;
    }
    EXPECT_TRUE(logLines().empty()) << logLines().front();
}

// Most runs make no request, and the library with everything it brings costs ~5 MB; building
// a client must not open it, the first request must.
TEST_F(HttpClientTest, TheHttpLibraryIsOpenedByTheFirstRequestNotByTheClient) {
    auto loaded = [] {
        void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
        if (handle) dlclose(handle);
        return handle != nullptr;
    };
    if (loaded()) GTEST_SKIP() << "an earlier test in this process made a request";
    HttpClient another{HttpTransport::createDefault(), nullptr};
    EXPECT_FALSE(loaded());
    HttpResponse r = fetch([&](auto done) { client.get(server.url("/echo"), {}, done); });
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(loaded());
}

TEST_F(HttpClientTest, SendsTheUserAgent) {
    EXPECT_EQ(client.userAgent(), "PeriodicTable/" PT_TEST_VERSION);
    HttpResponse byDefault = fetch([&](auto done) { client.get(server.url("/agent"), {}, done); });
    EXPECT_EQ(byDefault.body, client.userAgent());
    client.setUserAgent("PeriodicTable/9.9 (test)");
    HttpResponse set = fetch([&](auto done) { client.get(server.url("/agent"), {}, done); });
    EXPECT_EQ(set.body, "PeriodicTable/9.9 (test)");
}

TEST_F(HttpClientTest, PostSendsAFormThatAStandardDecoderReadsBack) {
    HttpParams form = {{"symbol", "Fe"}, {"note", "a+b c&d=e"}, {"name", "\xC3\xBC"}};
    HttpResponse r = fetch([&](auto done) { client.post(server.url("/echo"), form, done); });
    EXPECT_EQ(r.status, 200);
    std::string sent = "symbol=Fe&note=a%2Bb%20c%26d%3De&name=%C3%BC";
    EXPECT_EQ(
        r.body,
        sent + "\napplication/x-www-form-urlencoded\n[name=\xC3\xBC][note=a+b c&d=e][symbol=Fe]");
    ASSERT_EQ(client.requestLog().size(), 1u);
    EXPECT_EQ(client.requestLog()[0].method, "POST");
    EXPECT_EQ(client.requestLog()[0].url, server.url("/echo"));
    EXPECT_EQ(client.requestLog()[0].body, sent);
}

TEST_F(HttpClientTest, FailuresArriveInTheResponseWithOneLogLineWithoutSecrets) {
    DeadPort dead;
    std::string deadUrl = "http://127.0.0.1:" + std::to_string(dead.port()) + "/api";
    struct Case {
        std::string what, url;
        int status;
        std::string error, body, logLine;
    };
    std::string hostPort = "127.0.0.1:" + std::to_string(server.port());
    for (const Case& c : {
             Case{"500", server.url("/fail"), 500, "", "broken",
                  "http: GET " + hostPort + "/fail failed: status 500"},
             Case{"refused", deadUrl, 0, "connection refused", "",
                  "http: GET 127.0.0.1:" + std::to_string(dead.port()) +
                      "/api failed: connection refused"},
             // Redirects are not followed: the answer is the failure.
             Case{"redirect to ftp", server.url("/to-ftp"), 302, "", "",
                  "http: GET " + hostPort + "/to-ftp failed: status 302"},
         }) {
        Log::clear();
        HttpResponse r = fetch([&](auto done) {
            client.get(c.url, {{"key", "SECRET-KEY"}}, done);
        });
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(r.body, c.body) << c.what;
        EXPECT_FALSE(r.ok()) << c.what;
        ASSERT_EQ(logLines().size(), 1u) << c.what;
        EXPECT_EQ(logLines()[0], c.logLine);
    }
    // A POST's body carries keys too; and so may a user name and password in the address.
    Log::clear();
    std::string withUser =
        "http://user:PASSWORD@127.0.0.1:" + std::to_string(server.port()) + "/fail";
    fetch([&](auto done) { client.post(withUser, {{"key", "SECRET-KEY"}}, done); });
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_EQ(logLines()[0], "http: POST " + hostPort + "/fail failed: status 404");
    for (const std::string& line : Log::lines()) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        EXPECT_EQ(line.find("PASSWORD"), std::string::npos) << line;
    }
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOut) {
    // Once by the client's own time-out, once by the request's over a long client default.
    client.setTimeoutMs(300);
    HttpResponse byClient = fetch([&](auto done) { client.get(server.url("/hold"), {}, done); });
    client.setTimeoutMs(HttpClient::kDefaultTimeoutMs);
    HttpResponse byRequest =
        fetch([&](auto done) { client.get(server.url("/hold"), {}, done, 300); });
    for (const HttpResponse& r : {byClient, byRequest}) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.error, "timed out");
    }
    EXPECT_EQ(HttpClient::kDefaultTimeoutMs, 30000);
}

TEST_F(HttpClientTest, OnlyWebAddressesAreRequested) {
    for (std::string url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "javascript:alert(1)", "",
                            "127.0.0.1/echo", "httpx://127.0.0.1/"}) {
        HttpResponse r = fetch([&](auto done) { client.get(url, {{"key", "SECRET-KEY"}}, done); });
        EXPECT_EQ(r.status, 0) << url;
        EXPECT_EQ(r.error, "not an http or https address") << url;
    }
    for (const std::string& line : Log::lines())
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    // The scheme is not case-sensitive.
    HttpResponse upper = fetch([&](auto done) {
        client.get("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/echo", {}, done);
    });
    EXPECT_EQ(upper.status, 200);
}

TEST_F(HttpClientTest, TwoHundredRequestsInFlightAllComplete) {
    constexpr int kCount = 200;
    std::vector<std::string> bodies(kCount);
    int completed = 0, succeeded = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCount; ++i) {
        client.get(server.url("/echo"), {{"n", std::to_string(i)}}, [&, i](const HttpResponse& r) {
            ++completed;
            if (r.ok()) ++succeeded;
            bodies[i] = r.body;
        });
    }
    EXPECT_EQ(client.inFlight(), size_t(kCount));
    // Polled by hand, as the frames would, to see the longest a frame spends in poll().
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    double longestPollMs = 0;
    while (client.inFlight() > 0 && since(start) < kGenerousMs) {
        auto before = Clock::now();
        client.poll();
        longestPollMs = std::max(longestPollMs, since(before));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(client.inFlight(), 0u);
    double ms = since(start);
    std::printf(
        "[ figures  ] %d parallel requests on loopback completed in %.1f ms; longest poll %.2f "
        "ms\n",
        kCount, ms, longestPollMs);
    RecordProperty("parallel_ms", std::to_string(ms));
    RecordProperty("longest_poll_ms", std::to_string(longestPollMs));
    EXPECT_EQ(completed, kCount);
    EXPECT_EQ(succeeded, kCount);
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(bodies[i], "n=" + std::to_string(i));
}

TEST_F(HttpClientTest, CallbacksRunOnlyFromPollOnTheCallingThread) {
    const std::thread::id eventThread = std::this_thread::get_id();
    bool polling = false;
    int calls = 0, offThread = 0, outsidePoll = 0;
    auto check = [&](const HttpResponse&) {
        ++calls;
        if (std::this_thread::get_id() != eventThread) ++offThread;
        if (!polling) ++outsidePoll;
    };
    client.get(server.url("/echo"), {}, check);
    client.get("ftp://127.0.0.1/", {}, check);  // refused at once, yet answered from poll()
    DeadPort dead;
    client.get("http://127.0.0.1:" + std::to_string(dead.port()) + "/", {}, check);
    // Give the transfers time to finish on the wire; nothing may call back meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(calls, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(int(kGenerousMs));
    while (calls < 3 && std::chrono::steady_clock::now() < deadline) {
        polling = true;
        client.poll();
        polling = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(offThread, 0);
    EXPECT_EQ(outsidePoll, 0);
}

TEST_F(HttpClientTest, ACallbackMayStartTheNextRequest) {
    std::vector<std::string> got;
    client.get(server.url("/echo"), {{"step", "1"}}, [&](const HttpResponse& first) {
        got.push_back(first.body);
        client.post(server.url("/fail"), {}, [&](const HttpResponse& second) {
            got.push_back(std::to_string(second.status));
        });
    });
    ASSERT_TRUE(client.finishAll(kGenerousMs));
    EXPECT_EQ(got, (std::vector<std::string>{"step=1", "404"}));
}

TEST(LoopPollers, RunAfterInputBeforeTicksAndARemovedOneNeverRuns) {
    Loop loop;
    StagePtr stage = std::make_shared<Stage>(10, 10);
    loop.setStage(stage.get());
    std::vector<std::string> order;
    loop.onInput = [&] { order.push_back("input"); };
    int me = 0;
    stage->addListener(Stage::ENTER_FRAME, &me, "tick", [&](Event&) { order.push_back("tick"); });
    uint64_t second = 0;
    loop.addPoller([&] {
        order.push_back("first");
        loop.removePoller(second);  // as when a completion destroys another client
    });
    second = loop.addPoller([&] { order.push_back("second"); });
    loop.runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "first", "tick"}));
}

TEST(HttpClientLoop, TheLoopPollsTheClientEveryFrame) {
    LocalServer server;
    Loop loop;
    int calls = 0;
    {
        HttpClient client(HttpTransport::createDefault(), &loop);
        HttpResponse got;
        client.get(server.url("/echo"), {{"a", "1"}}, [&](const HttpResponse& r) {
            ++calls;
            got = r;
        });
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(int(kGenerousMs));
        while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
            loop.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got.body, "a=1");
        // Still in flight when the client goes: its callback is dropped with it.
        client.get(server.url("/hold"), {}, [&](const HttpResponse&) { ++calls; });
        loop.runFrame();
    }
    loop.runFrame();  // the client took its poller with it
    EXPECT_EQ(calls, 1);
}

TEST(HttpClientLoop, DestroyingTheClientFromACallbackStopsItsPoll) {
    auto client = std::make_unique<HttpClient>(HttpTransport::createDefault(), nullptr);
    int calls = 0;
    for (int i = 0; i < 2; ++i) {
        client->get("ftp://x/", {}, [&](const HttpResponse&) {
            ++calls;
            client.reset();
        });
    }
    client->poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client, nullptr);
}

TEST(HttpClientDump, ListsEveryRequestAndItsOutcome) {
    LocalServer server;
    {
        HttpClient client(HttpTransport::createDefault(), nullptr);
        client.get(server.url("/echo"), {{"k", "v w"}}, nullptr);
        client.post(server.url("/echo"), {{"a", "1"}}, nullptr);
        nlohmann::json inFlight = Automation::dump()["http"];
        ASSERT_EQ(inFlight.size(), 2u);
        EXPECT_TRUE(inFlight[0]["status"].is_null());
        ASSERT_TRUE(client.finishAll(kGenerousMs));
        client.get("ftp://x/", {}, nullptr);
        ASSERT_TRUE(client.finishAll(kGenerousMs));
        nlohmann::json want = nlohmann::json::array({
            {{"method", "GET"},
             {"url", server.url("/echo") + "?k=v%20w"},
             {"body", ""},
             {"status", 200}},
            {{"method", "POST"}, {"url", server.url("/echo")}, {"body", "a=1"}, {"status", 200}},
            {{"method", "GET"},
             {"url", "ftp://x/"},
             {"body", ""},
             {"status", 0},
             {"error", "not an http or https address"}},
        });
        EXPECT_EQ(Automation::dump()["http"], want) << Automation::dump()["http"].dump(2);
    }
    EXPECT_FALSE(Automation::dump().contains("http"));
}

TEST_F(HttpClientTest, SecretParametersTravelIntactButAreMaskedInTheLog) {
    client.setSecretParameters({"clientKey", "tid"});
    HttpResponse got = fetch([&](auto done) {
        client.get(server.url("/echo"), {{"clientKey", "SECRET 1"}, {"action", "start"}}, done);
    });
    EXPECT_EQ(got.body, "clientKey=SECRET%201&action=start");
    HttpResponse posted = fetch([&](auto done) {
        client.post(server.url("/echo"), {{"v", "1"}, {"tid", "SECRET-2"}}, done);
    });
    EXPECT_EQ(posted.body.substr(0, posted.body.find('\n')), "v=1&tid=SECRET-2");
    ASSERT_EQ(client.requestLog().size(), 2u);
    EXPECT_EQ(client.requestLog()[0].url, server.url("/echo") + "?clientKey=masked&action=start");
    EXPECT_EQ(client.requestLog()[1].body, "v=1&tid=masked");
    EXPECT_EQ(Automation::dump()["http"].dump().find("SECRET"), std::string::npos);
}

TEST(HttpClientDump, ListsTheRequestsOfEveryLiveClientInTheOrderMade) {
    LocalServer server;
    auto first = std::make_unique<HttpClient>(HttpTransport::createDefault(), nullptr);
    HttpClient second(HttpTransport::createDefault(), nullptr);
    first->get(server.url("/echo"), {{"n", "1"}}, nullptr);
    second.get(server.url("/echo"), {{"n", "2"}}, nullptr);
    first->get(server.url("/echo"), {{"n", "3"}}, nullptr);
    auto urls = [] {
        std::vector<std::string> out;
        nlohmann::json dump = Automation::dump();
        for (const auto& item : dump["http"]) out.push_back(item["url"]);
        return out;
    };
    std::string base = server.url("/echo") + "?n=";
    EXPECT_EQ(urls(), (std::vector<std::string>{base + "1", base + "2", base + "3"}));
    ASSERT_TRUE(first->finishAll(kGenerousMs));
    first.reset();
    EXPECT_EQ(urls(), (std::vector<std::string>{base + "2"}));  // the other client's section stays
    ASSERT_TRUE(second.finishAll(kGenerousMs));
}

// A program that runs for days keeps only the recent records of its requests and analytics
// calls; a request still answers after its record has gone.
TEST(HttpClientDump, KeepsOnlyTheLastRequestsAndAnalyticsCalls) {
    HttpClient client(HttpTransport::createDefault(), nullptr);
    int answered = 0;
    client.get("http://127.0.0.1:1/first", {}, [&](const HttpResponse&) { ++answered; });
    for (size_t i = 0; i < HttpClient::kMaxLogged + 20; ++i)
        client.get("ftp://x/" + std::to_string(i), {}, [&](const HttpResponse&) { ++answered; });
    ASSERT_TRUE(client.finishAll(kGenerousMs));
    EXPECT_EQ(answered, int(HttpClient::kMaxLogged) + 21);
    ASSERT_EQ(client.requestLog().size(), HttpClient::kMaxLogged);
    EXPECT_EQ(client.requestLog().front().url, "ftp://x/20");
    EXPECT_EQ(client.requestLog().back().url,
              "ftp://x/" + std::to_string(HttpClient::kMaxLogged + 19));

    AnalyticsRecord record;
    for (size_t i = 0; i < AnalyticsRecord::kMaxEntries + 5; ++i)
        record.request("svc", "GET", "http://e.org/" + std::to_string(i), "");
    ASSERT_EQ(record.entries().size(), AnalyticsRecord::kMaxEntries);
    EXPECT_EQ(record.entries()[0]["url"], "http://e.org/5");
}
