// The cross-promotion answer: read when it is a proper answer, refused with a reason otherwise;
// apps whose package name could leave the cache folder are left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/AppPromotion.h"

namespace {

// The two apps differ on purpose: the first gives Type as the number 0, the second as the text
// "Video", leaves out Description, Platform and Url, and carries a key the reader does not know.
// Both must be accepted, so optional fields and unknown keys do not refuse an answer.
const char* kAnswer = R"({
  "PackageName": "com.studio.publisher", "Name": "Studio", "Platform": 0, "Url": "https://example.org",
  "App": [
    {"Version": 3, "Id": 7, "PackageName": "com.studio.kart", "Name": "Kart", "Description": "Race!",
     "Platform": 0, "Url": "https://store.example.org/kart?id=1", "Creative": "http://127.0.0.1/kart.png", "Type": 0},
    {"Version": 1, "Id": 8, "PackageName": "com.studio.jump", "Name": "Jump", "Type": "Video",
     "Creative": "http://127.0.0.1/jump.mp4", "Unknown": [1, 2]}
  ]
})";

TEST(AppPromotionTest, AProperAnswerIsRead) {
    std::string error;
    // The result is empty on refusal and error then holds the reason, which is why it is streamed
    // into the assertion.
    const auto answer = AppPromotion::Parse(kAnswer, &error);
    ASSERT_TRUE(answer) << error;
    EXPECT_EQ(answer->PackageName, "com.studio.publisher");
    ASSERT_EQ(answer->App.size(), 2u);
    EXPECT_EQ(answer->App[0].Version, 3);
    EXPECT_EQ(answer->App[0].Id, 7);
    EXPECT_EQ(answer->App[0].OpenURL(), "https://store.example.org/kart?id=1");
    EXPECT_EQ(answer->App[0].Type, CreativeType::Image);
    EXPECT_EQ(answer->App[1].Type, CreativeType::Video);
}

TEST(AppPromotionTest, AnswersThatAreNotProperAreRefusedWithAReason) {
    // A hundred thousand open brackets, properly closed, are valid JSON; the refusal has to come
    // from the depth, before a recursive reader could exhaust the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string manyApps = R"({"App": [)";
    // The loop runs to kMaxApps inclusive, so the list holds one app more than the limit. The
    // comma goes before every entry but the first.
    for (std::size_t i = 0; i <= AppPromotion::kMaxApps; ++i) manyApps += std::string(i ? "," : "") + R"({"PackageName": "a"})";
    manyApps += "]}";
    // Each pair is an answer and the label shown when its check fails. The text of blanks is one
    // byte over kMaxAnswerBytes, so it probes the edge of the length limit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<html>502 Bad Gateway</html>", "not JSON"},
        {R"({"App": [)", "cut off"},
        {"[1, 2, 3]", "not an object"},
        {R"({"App": {"PackageName": "x"}})", "App not a list"},
        {R"({"App": [{"Version": "3"}]})", "Version a text"},
        {R"({"App": [{"Id": 1.5}]})", "Id not whole"},
        {R"({"App": [{"PackageName": 42}]})", "PackageName a number"},
        {R"({"App": [{"Type": 9}]})", "Type out of range"},
        {R"({"Platform": 1e300})", "Platform out of range"},
        {R"({"Name": null})", "null"},
        {R"({"Name": "a", "Name": "b"})", "key twice"},
        {std::string(AppPromotion::kMaxAnswerBytes + 1, ' '), "too long"},
        {deep, "nested deep"},
        {manyApps, "too many apps"},
    };
    for (const auto& [text, what] : cases) {
        // A fresh error for every case, so a reason left by the case before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(AppPromotion::Parse(text, &error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

TEST(AppPromotionTest, PackageNamesThatCouldLeaveTheCacheAreLeftOut) {
    const std::string answer = std::string(R"({"App": [{"PackageName": "../x"}, {"PackageName": "/etc/passwd"},)") +
                               R"({"PackageName": "a/b"}, {"PackageName": "a\\b"}, {"PackageName": "a\u0000b"},)" +
                               R"({"PackageName": ".."}, {"PackageName": ""}, {"PackageName": "com.ok.app"}]})";
    std::string error;
    std::vector<std::string> dropped;
    // A bad package name costs only its own app: the answer as a whole is still read, and the
    // seven names left out are listed in dropped.
    const auto read = AppPromotion::Parse(answer, &error, &dropped);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->App.size(), 1u);
    EXPECT_EQ(read->App[0].PackageName, "com.ok.app");
    EXPECT_EQ(dropped.size(), 7u);
}

}  // namespace
