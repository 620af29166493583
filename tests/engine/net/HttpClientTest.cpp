/*
 * Runs an HTTP client against a server in the same process and checks how each kind of answer,
 * limit and failure is reported. The fixture registers its routes and starts the server before a
 * test body runs. Most tests then call Get, which fills in a request for Fetch, and Fetch sends it
 * and polls the client until the callback has stored the answer. Callbacks are expected from
 * polling, not from inside Send, and several tests depend on that order.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/LocalHttpServer.h"

namespace {

using engine::HttpClient;
using Outcome = HttpClient::Outcome;
using testing_support::LocalHttpServer;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        httplib::Server& s = local.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // Announces its size: refused before the body comes.
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200000, 'x'), "text/plain");
        });
        // No size announced and no end: only the size cap stops it.
        s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                // The provider is called again for as long as it returns true. A failed write ends
                // it once the client has hung up, and stopping() ends it when the server shuts
                // down.
                const std::string block(4096, 'y');
                return !local.stopping() && sink.write(block.data(), block.size());
            });
        });
        // A byte now and then, for ever: only the total time-out stops it.
        s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return !local.stopping() && sink.write("z", 1);
            });
        });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        s.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        local.Start();
    }

    // Polls until the answer arrives (the test's own main loop).
    HttpClient::Response Fetch(HttpClient::Request request) {
        std::optional<HttpClient::Response> answer;
        // The callback copies the response into a local, so the answer can be used after the
        // callback has returned.
        client.Send(std::move(request), [&](const HttpClient::Response& r) { answer = r; });
        // Holds for requests that never reach the network too: refused addresses and offline
        // answers come through here and must also wait for a poll.
        EXPECT_FALSE(answer) << "answered from inside Send";
        EXPECT_TRUE(testing_support::PollUntil(client, [&] { return answer.has_value(); })) << "no answer within 10 s";
        return answer.value_or(HttpClient::Response{});
    }
    // The default total limit of 5 s lies below the 10 s that Fetch waits, so a stalled transfer
    // is reported by the client as an outcome before the polling gives up.
    HttpClient::Response Get(const std::string& url, std::size_t maxBytes = 1 << 20, long totalMs = 5000) {
        HttpClient::Request request;
        request.url = url;
        request.maxBytes = maxBytes;
        request.totalTimeoutMs = totalMs;
        return Fetch(std::move(request));
    }

    // Declared before the client and therefore destroyed after it: the client drops its transfers
    // while the server object still exists.
    LocalHttpServer local;
    HttpClient client;
};

TEST_F(HttpClientTest, AnswerArrivesWhole) {
    const HttpClient::Response r = Get(local.Url("/hello"));
    EXPECT_EQ(r.outcome, Outcome::Ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello");
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, OtherStatusKeepsTheBody) {
    // An error status is an outcome of its own, but the status and body still reach the caller,
    // unlike an answer that was cut off.
    const HttpClient::Response r = Get(local.Url("/missing"));
    EXPECT_EQ(r.outcome, Outcome::HttpError);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "no such thing");
}

TEST_F(HttpClientTest, PostSendsBodyAndType) {
    HttpClient::Request request;
    request.url = local.Url("/echo");
    request.post = true;
    request.body = "{\"a\":1}\n";
    request.contentType = "application/x-ndjson";
    const HttpClient::Response r = Fetch(std::move(request));
    EXPECT_EQ(r.outcome, Outcome::Ok) << r.error;
    // The route answers with the received type, a bar and the received body, so one comparison
    // covers both, including the line feed at the end.
    EXPECT_EQ(r.body, "application/x-ndjson|{\"a\":1}\n");
}

TEST_F(HttpClientTest, OversizeAnswersAreCutOff) {
    for (const char* path : {"/big", "/endless"}) {
        // With a cap of 10000, /big announces 200000 bytes, while /endless passes the cap in its
        // third block (3 × 4096 = 12288). Neither may hand over the part already received.
        const HttpClient::Response r = Get(local.Url(path), 10000);
        EXPECT_EQ(r.outcome, Outcome::TooLarge) << path << ": " << r.error;
        EXPECT_TRUE(r.body.empty()) << path;
    }
}

TEST_F(HttpClientTest, AnswerThatNeverEndsTimesOut) {
    const auto start = std::chrono::steady_clock::now();
    // One byte each 20 ms makes about 15 bytes in 300 ms, far below the size cap, so only the
    // clock can end this transfer, although data keeps arriving.
    const HttpClient::Response r = Get(local.Url("/trickle"), 1 << 20, 300);
    EXPECT_EQ(r.outcome, Outcome::TimedOut) << r.error;
    EXPECT_TRUE(r.body.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpoken) {
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "dict://127.0.0.1/x",
                                  "scp://127.0.0.1/x", "", "http://127.0.0.1/a\nHost: b", "not an address"}) {
        // Besides other schemes, the list holds an empty address, one with a line break inside and
        // one that is no address. Each must give Refused, not a general failure.
        const HttpClient::Response r = Get(url);
        EXPECT_EQ(r.outcome, Outcome::Refused) << "'" << url << "': " << r.error;
    }
    // The first address is plain http and acceptable, so the refusal has to come from checking the
    // redirect's target.
    EXPECT_EQ(Get(local.Url("/to-file")).outcome, Outcome::Refused) << "a redirect to another protocol";
}

// A transfer that starts on https may only be redirected to https; plain http may go to either.
TEST(HttpClientRedirectTest, HttpsStaysOnHttps) {
    // The scheme is matched without regard to case.
    for (const char* url : {"https://127.0.0.1/x", "HTTPS://127.0.0.1/x", "hTTps://h"})
        EXPECT_STREQ(HttpClient::RedirectProtocols(url), "https") << url;
    // Neither "https" without "://" nor the longer scheme "httpsx" counts as https, so comparing
    // the first five letters would not be enough.
    for (const char* url : {"http://127.0.0.1/x", "", "https", "httpsx://h"})
        EXPECT_STREQ(HttpClient::RedirectProtocols(url), "http,https") << url;
}

TEST_F(HttpClientTest, RedirectsAreFollowedUpToTheLimit) {
    const HttpClient::Response r = Get(local.Url("/to-hello"));
    EXPECT_EQ(r.outcome, Outcome::Ok) << r.error;
    EXPECT_EQ(r.body, "hello");
    // /loop redirects to itself and never gives a final answer. Failed, not TimedOut, shows that
    // the redirect limit ended it and not the clock.
    EXPECT_EQ(Get(local.Url("/loop")).outcome, Outcome::Failed);
}

TEST_F(HttpClientTest, NobodyListening) {
    EXPECT_EQ(Get(LocalHttpServer::ClosedUrl()).outcome, Outcome::Unreachable);
}

TEST_F(HttpClientTest, OfflineSendsNothing) {
    client.SetOffline(true);
    const int before = local.hits();
    EXPECT_EQ(Get(local.Url("/hello")).outcome, Outcome::Offline);
    // The outcome alone would not prove that nothing was sent, so the server's own count must stay
    // unchanged as well.
    EXPECT_EQ(local.hits(), before);
}

TEST_F(HttpClientTest, CancelledRequestsAreNotCalledBack) {
    int calls = 0;
    HttpClient::Request request;
    request.url = local.Url("/hello");
    const auto first = client.Send(request, [&](const HttpClient::Response&) { ++calls; });
    // A request cancelled by the callback of one that ended in the same Poll.
    HttpClient::RequestId second = 0;
    // Captures second by reference because its id is assigned only by the next Send. This works as
    // callbacks do not run inside Send.
    client.Send(request, [&](const HttpClient::Response&) { client.Cancel(second); });
    second = client.Send(request, [&](const HttpClient::Response&) { ++calls; });
    client.Cancel(first);
    // Cancelled requests must leave the pending count too, or this wait would never end well.
    EXPECT_TRUE(testing_support::PollUntil(client, [&] { return client.pending() == 0; }));
    EXPECT_LE(calls, 1) << "the first never calls back; the second only if it ended before the one cancelling it";
}

TEST_F(HttpClientTest, DeferredWorkRunsOnTheNextPoll) {
    int runs = 0;
    client.Defer([&] {
        ++runs;
        client.Defer([&] { ++runs; });  // deferred from deferred work: the Poll after
    });
    // Work added while deferred work runs must not join the same round, so the count goes 0, 1, 2
    // over two polls.
    EXPECT_EQ(runs, 0);
    client.Poll();
    EXPECT_EQ(runs, 1);
    client.Poll();
    EXPECT_EQ(runs, 2);
}

TEST_F(HttpClientTest, DroppedClientCallsNothing) {
    int calls = 0;
    {
        HttpClient shortLived;
        HttpClient::Request request;
        request.url = local.Url("/trickle");
        // /trickle never finishes by itself, so the request is still open when the client is
        // destroyed. The counter lives outside the block to catch a call made during destruction.
        shortLived.Send(request, [&](const HttpClient::Response&) { ++calls; });
        shortLived.Poll();
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
