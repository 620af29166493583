/*
 * Checks that an EventStream writes an emitted game event as one JSON line while it exists, that
 * one without an output does not listen, and that a failed write reaches the callback a single
 * time.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/EventStream.h"
#include "framework/GameEvents.h"

TEST(EventStreamTest, GameEventsBecomeJsonLinesWhileTheStreamLives) {
    std::ostringstream out;
    {
        // Lives in an inner scope so that it is destroyed before the checks below: the later event
        // must leave no trace in the text.
        EventStream stream(&out);
        EXPECT_TRUE(GameEvents::Listening());
        GameEvents::Emit("icon_taken", {{"racer", "hero"}, {"count", 3}, {"speed", 1.5f}, {"big", true}});
    }
    EXPECT_FALSE(GameEvents::Listening());
    GameEvents::Emit("ignored");
    EXPECT_EQ(out.str(), "{\"event\":\"icon_taken\",\"frame\":0,\"racer\":\"hero\",\"count\":3,\"speed\":1.5,\"big\":true}\n");
}

TEST(EventStreamTest, ASilentStreamTakesNoGameEvents) {
    EventStream silent(nullptr);
    EXPECT_FALSE(GameEvents::Listening());
}

// A line that cannot be written is reported once, and the stream stays silent after it.
TEST(EventStreamTest, AFailedWriteIsReportedOnce) {
    std::ostream broken(nullptr);  // no buffer: every write fails
    std::vector<std::string> heard;
    EventStream stream(&broken, [&heard](const std::string& why) { heard.push_back(why); });
    GameEvents::Emit("icon_taken", {{"count", 3}});
    GameEvents::Emit("icon_taken", {{"count", 4}});
    EXPECT_TRUE(stream.failed());
    ASSERT_EQ(heard.size(), 1u);
    // rfind from position 0 matches only at the start, so the message may go on with more detail.
    EXPECT_EQ(heard[0].rfind("cannot write the event stream (--events): event \"icon_taken\"", 0), 0u) << heard[0];
}
