// The developer server, asked over HTTP by the game's own client: the shipped site's
// configuration reads as a remote configuration, the promotion answer points at this server,
// pictures and the video decode, posted lines are collected.
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "platform/HttpRemoteConfigService.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::HttpClient;

class DevServerTest : public ::testing::Test {
protected:
    // Bind runs here on the test's thread, so a failure carries its error text into the assertion
    // and the port is settled before any request uses server.base().
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.Bind(error)) << error;
        // Run keeps its thread busy until Stop, so it needs one of its own. The polling after it
        // waits 2 ms between tries, up to 500 of them.
        thread = std::thread([this] { server.Run(); });
        // Wait until it answers.
        for (int i = 0; i < 500 && Get("/config").status != 200; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void TearDown() override {
        client.reset();  // its open connections would hold the server's stop up
        // Stop has to come before join: Run returns because of it, and joining first would wait
        // for ever.
        server.Stop();
        thread.join();
    }

    // Turns the client's callback into a plain return value by pumping the client until the answer
    // is set. The callback writes to a local by reference, so it must not fire after this returns.
    // A default Response is returned when the wait ends without an answer.
    HttpClient::Response Send(HttpClient::Request request) {
        std::optional<HttpClient::Response> answer;
        client->Send(std::move(request), [&](const HttpClient::Response& r) { answer = r; });
        testing_support::PollUntil(*client, [&] { return answer.has_value(); });
        return answer.value_or(HttpClient::Response{});
    }
    // The path is appended directly to the base, so it starts with a slash. The default cap is 4
    // << 20 bytes, which is 4 MiB.
    HttpClient::Response Get(const std::string& path, std::size_t maxBytes = 4 << 20) {
        HttpClient::Request request;
        request.url = server.base() + path;
        request.maxBytes = maxBytes;
        return Send(std::move(request));
    }

    testing_support::TempDir temp;
    // Port 0 lets the system pick a free port, read back through server.port(). The server is
    // declared after temp, so it is destroyed before the folder that holds its collected lines.
    DevServer server{{ICONRUSH_DEVSERVER_SITE, temp.path() / "collected.jsonl", 0, nullptr}};
    std::thread thread;
    // Optional so that TearDown can destroy the client while the server still exists.
    std::optional<HttpClient> client{std::in_place};
};

TEST_F(DevServerTest, ShippedConfigurationIsAValidAnswer) {
    const HttpClient::Response r = Get("/config");
    ASSERT_EQ(r.outcome, HttpClient::Outcome::Ok) << r.error;
    platform::HttpRemoteConfigService::Values values;
    std::string error;
    ASSERT_TRUE(platform::HttpRemoteConfigService::ParseValues(r.body, values, error)) << error;
    EXPECT_EQ(values.at("config_time_show_ads"), "12.5");
}

TEST_F(DevServerTest, PromotionPointsAtPicturesAndAVideoThatDecode) {
    const HttpClient::Response r = Get("/api/cross_promotion?PackageName=com.iconrush.game&Platform=0");
    ASSERT_EQ(r.outcome, HttpClient::Outcome::Ok) << r.error;
    const nlohmann::json answer = nlohmann::json::parse(r.body);
    ASSERT_GE(answer["App"].size(), 2u);
    bool sawVideo = false;
    for (const auto& app : answer["App"]) {
        const std::string creative = app["Creative"];
        // rfind with position 0 can match at the very start alone, so a result of 0 means the
        // address begins with this server's base. What follows the base is then a path for Get.
        ASSERT_EQ(creative.rfind(server.base(), 0), 0u) << creative;
        const HttpClient::Response media = Get(creative.substr(server.base().size()));
        ASSERT_EQ(media.outcome, HttpClient::Outcome::Ok) << creative;
        if (app["Type"] == 2) {
            sawVideo = true;
            EXPECT_EQ(media.body.substr(0, 4), "RIFF");
            EXPECT_EQ(media.body.substr(8, 4), "AVI ");
            // Every frame a whole JPEG picture.
            int frames = 0;
            // A chunk is a four-byte tag, a four-byte size, then its data, hence at + 8. The tag
            // also turns up in an AVI index, where no JPEG start marker follows, so those hits are
            // skipped.
            for (std::size_t at = 0; (at = media.body.find("00dc", at)) != std::string::npos; at += 4) {
                if (media.body.compare(at + 8, 2, "\xff\xd8") != 0) continue;
                int w = 0, h = 0, n = 0;
                const auto* bytes = reinterpret_cast<const stbi_uc*>(media.body.data() + at + 8);
                stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(media.body.size() - at - 8), &w, &h, &n, 3);
                EXPECT_TRUE(pixels);
                stbi_image_free(pixels);
                ++frames;
            }
            EXPECT_EQ(frames, 24);
        } else {
            int w = 0, h = 0, n = 0;
            stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(media.body.data()),
                                                    static_cast<int>(media.body.size()), &w, &h, &n, 3);
            EXPECT_TRUE(pixels) << creative;
            EXPECT_EQ(w, 128);
            stbi_image_free(pixels);
        }
    }
    // Without this, an answer holding nothing but pictures would pass with the video branch never
    // run.
    EXPECT_TRUE(sawVideo);
}

TEST_F(DevServerTest, CollectorAppendsPostedLines) {
    HttpClient::Request request;
    request.url = server.base() + "/collect";
    request.post = true;
    request.body = "{\"event\":\"a\"}\n{\"event\":\"b\"}\n";
    EXPECT_EQ(Send(request).outcome, HttpClient::Outcome::Ok);
    EXPECT_EQ(Send(request).outcome, HttpClient::Outcome::Ok);
    // The count is in lines, not requests: two lines per body, sent twice, make four.
    EXPECT_EQ(server.collected(), 4);
    std::ifstream in(temp.path() / "collected.jsonl");
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_EQ(lines, 4);
}

TEST_F(DevServerTest, HostileAnswersAndPathsOutsideTheSite) {
    // The cap is lowered to 1 MiB. The endless answer can end as TooLarge only if the cap is
    // applied while data is still arriving.
    EXPECT_EQ(Get("/hostile/huge", 1 << 20).outcome, HttpClient::Outcome::TooLarge);
    EXPECT_EQ(Get("/hostile/endless", 1 << 20).outcome, HttpClient::Outcome::TooLarge);
    EXPECT_EQ(Get("/hostile/not-json").outcome, HttpClient::Outcome::Ok);
    EXPECT_EQ(Get("/../../../../etc/passwd").status, 404);
    EXPECT_EQ(Get("/%2e%2e/%2e%2e/etc/passwd").status, 404);
    EXPECT_EQ(Get("/no-such-file").status, 404);
}

// A second server on a held port would share it and split the requests: it is refused, whether
// the holder is one of ours or a socket that allows sharing the port.
TEST_F(DevServerTest, ABusyPortIsRefused) {
    DevServer second{{ICONRUSH_DEVSERVER_SITE, temp.path() / "second.jsonl", server.port(), nullptr}};
    std::string error;
    EXPECT_FALSE(second.Bind(error));
    EXPECT_NE(error.find("127.0.0.1:" + std::to_string(server.port()) + ": the port is in use"), std::string::npos) << error;

    const int holder = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(holder, 0);
    int yes = 1;
    // The option has to be set before bind to have effect on the port. The address leaves its port
    // at zero, so the system picks one and getsockname reads it back in network byte order.
    setsockopt(holder, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(holder, 1), 0);
    socklen_t length = sizeof(address);
    getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length);
    DevServer third{{ICONRUSH_DEVSERVER_SITE, temp.path() / "third.jsonl", ntohs(address.sin_port), nullptr}};
    EXPECT_FALSE(third.Bind(error));
    close(holder);
}

}  // namespace
