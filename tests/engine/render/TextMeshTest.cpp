/*
 * Checks a world text's string handling and its loading from JSON content. The first tests rewrite
 * one TextMesh repeatedly, comparing the result or counting heap allocations; the last builds
 * scenes from small documents and reads the component's fields or the error back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/TextMesh.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

TEST(TextMeshTest, PrefixAndNumber) {
    const struct {
        const char* prefix;
        int number;
        // The prefix is plain text and not a sign, so "-" with 0 gives "-0". The INT_MIN row has
        // no positive counterpart in an int, so negating it to print the digits would overflow.
        const char* expected;
    } cases[] = {{"-", 0, "-0"}, {"-", 3, "-3"}, {"X", 12, "X12"}, {"", -5, "-5"}, {"X", INT_MAX, "X2147483647"},
                 {"", INT_MIN, "-2147483648"}};
    // Starts with text and is reused for each row, so a leftover from an earlier value would show.
    TextMesh text("old");
    for (const auto& c : cases) {
        text.SetText(c.prefix, c.number);
        EXPECT_EQ(text.text(), c.expected);
    }
}

// A counter rewritten every frame costs nothing once its buffer has held the longest text.
TEST(TextMeshTest, RewritingWithinTheLongestTextDoesNotAllocate) {
    TextMesh text;
    text.SetText("X", 1000000);
    // Counting starts after the longest text, "X1000000" with 8 characters, has been stored. What
    // follows is shorter, down to the 7 characters of "a label".
    testing_support::AllocationCounter counter;
    for (int count = 0; count < 200; ++count) text.SetText("X", count);
    text.SetText("a label");
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(text.text(), "a label");
}

TEST(TextMeshTest, SettingsFromContent) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    Engine engine;
    const auto build = [&](const std::string& component, Scene& scene, ContentError& error) {
        return ContentLoader(registry).BuildScene(
            ContentDocument{"t.json", R"({"objects": [{"id": "a", "components": [)" + component + "]}]}"}, scene, error);
    };
    Scene scene{"dormant", -1};
    ContentError error;
    ASSERT_TRUE(build(R"({"type": "TextMesh", "text": "-2", "color": "#FF000080", "size": 0.5})", scene, error))
        << error.ToString();
    const TextMesh* text = scene.objects()[0]->GetComponent<TextMesh>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "-2");
    // The last two digits are alpha: hexadecimal 80 is 128, hence 128/255 and not exactly one
    // half.
    EXPECT_EQ(text->color, Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(text->size, 0.5f);

    Scene refused{"dormant", -1};
    // A size of 0 is refused, and the message has to name the field so that the content can be
    // corrected.
    EXPECT_FALSE(build(R"({"type": "TextMesh", "size": 0})", refused, error));
    EXPECT_NE(error.ToString().find("size"), std::string::npos) << error.ToString();
}

}  // namespace
