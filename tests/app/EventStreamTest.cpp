/*
 * Checks that an EventStream with an output listens to game events while it lives and writes them
 * as JSON lines, and that one without an output does not listen.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/EventStream.h"
#include "framework/GameEvents.h"

TEST(EventStreamTest, GameEventsBecomeJsonLinesWhileTheStreamLives) {
    std::ostringstream out;
    {
        EventStream stream(&out);
        EXPECT_TRUE(GameEvents::Listening());
        GameEvents::Emit("icon_taken", {{"racer", "hero"}, {"count", 3}, {"speed", 1.5f}, {"big", true}});
    }
    EXPECT_FALSE(GameEvents::Listening());
    // Must leave the text in out unchanged.
    GameEvents::Emit("ignored");
    EXPECT_EQ(out.str(), "{\"event\":\"icon_taken\",\"frame\":0,\"racer\":\"hero\",\"count\":3,\"speed\":1.5,\"big\":true}\n");
}

TEST(EventStreamTest, ASilentStreamTakesNoGameEvents) {
    EventStream silent(nullptr);
    EXPECT_FALSE(GameEvents::Listening());
}
