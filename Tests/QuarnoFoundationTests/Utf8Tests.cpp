/*
 * Compares the three UTF-8 functions on one table: repaired() changes exactly the inputs that
 * isValid() and strict() refuse.
 */
#include "QuarnoFoundation/Utf8.h"

#include <gtest/gtest.h>

namespace Utf8 = quarno::Utf8;

namespace {
const std::string R = "\xEF\xBF\xBD"; // U+FFFD
}

// A cut-off but proper beginning counts as one part: E2 82 gives one replacement. After ED only 80
// to 9F may follow, so ED A0 80 breaks into three.
TEST(Utf8, RepairReplacesEachMaximalIllFormedSubpart) {
    // A hex escape takes in every hex digit after it, so one literal is split before its b. The
    // text with a NUL needs its length given, or it would end there.
    struct Case {
        std::string input, expected;
    } cases[] = {
        {"", ""},
        {"plain ascii", "plain ascii"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, // 4-byte emoji
        {"a\x80"
         "b",
         "a" + R + "b"},                     // lone continuation
        {"\xC0\xAF", R + R},                 // overlong: C0 never valid
        {"\xE0\x80\xAF", R + R + R},         // overlong 3-byte
        {"\xED\xA0\x80", R + R + R},         // surrogate
        {"\xF4\x90\x80\x80", R + R + R + R}, // above U+10FFFF
        {"\xE2\x82", R},                     // truncated at end: one replacement
        {"\xE2\x82x", R + "x"},              // truncated mid-text
        {"\xF0\x9F\x98", R},
        {"\xFF\xFE", R + R},
        {std::string("a\0b", 3), std::string("a\0b", 3)}, // NUL is valid UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::repaired(c.input), c.expected) << c.input;
        EXPECT_EQ(Utf8::isValid(c.input), c.input == c.expected) << c.input;
        EXPECT_EQ(Utf8::strict(c.input).has_value(), c.input == c.expected) << c.input;
        EXPECT_TRUE(Utf8::isValid(Utf8::repaired(c.input)));
    }
}
