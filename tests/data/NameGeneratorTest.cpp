/*
 * Checks the table of names in one pass: its size, the length and characters of each name, and
 * that no name repeats. Names with a digit or a space are counted on the way for the limits at the
 * end.
 */
#include "data/NameGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace {

TEST(NameGenerator, HoldsDistinctShortPrintableHandles) {
    EXPECT_EQ(NameGenerator::Names.size(), 154u);
    std::set<std::string> distinct;
    int withDigits = 0, withSpaces = 0;
    for (std::string_view name : NameGenerator::Names) {
        SCOPED_TRACE(std::string(name));
        EXPECT_GE(name.size(), 2u);
        EXPECT_LE(name.size(), 12u);
        for (char c : name) EXPECT_TRUE(c >= 0x20 && c <= 0x7e) << int(c);
        // Shown beside a racer: no stray spaces at either end.
        EXPECT_NE(name.front(), ' ');
        EXPECT_NE(name.back(), ' ');
        // Names are compared in lower case, so "Ace" and "ACE" would count as a repeat.
        std::string folded(name);
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_TRUE(distinct.insert(folded).second) << "repeated";
        if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); })) ++withDigits;
        if (name.find(' ') != std::string_view::npos) ++withSpaces;
    }
    // A few, not most.
    EXPECT_GT(withDigits, 0);
    EXPECT_GT(withSpaces, 0);
    // A name with both a digit and a space counts twice in this sum.
    EXPECT_LT(withDigits + withSpaces, 40);
}

}  // namespace
