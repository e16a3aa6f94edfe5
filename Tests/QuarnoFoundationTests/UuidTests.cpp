/*
 * Checks the text form of Uuid both ways: random values must print as version 4 and parse back to
 * themselves, and parse() must refuse other shapes.
 */
#include "QuarnoFoundation/Uuid.h"

#include <gtest/gtest.h>
#include <set>

using quarno::Uuid;

TEST(Uuid, RandomIsVersionFourWithCanonicalUpperCaseText) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const Uuid id = Uuid::random();
        const std::string text = id.text();
        ASSERT_EQ(text.size(), 36u);
        // The groups have 8, 4, 4, 4 and 12 digits, so index 14 opens the third group, where the
        // version stands, and index 19 the fourth, whose top bits 10 allow only 8, 9, A or B.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
        for (char c : text)
            EXPECT_TRUE(c == '-' || std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'));
        EXPECT_EQ(Uuid::parse(text), id);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Uuid, ParseAcceptsOnlyTheCanonicalShape) {
    // Lower case is accepted but comes back in upper case.
    EXPECT_EQ(Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f")->text(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    // Several of these have the right 36 characters, such as the one with a shifted hyphen and the
    // one with a leading space, so a check of length alone would pass them.
    for (const char* bad : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
                            "E621E1F8-C36C-495A-93FC-0C247A3E6E5FF", "E621E1F8-C36C-495A-93FC_0C247A3E6E5F",
                            "G621E1F8-C36C-495A-93FC-0C247A3E6E5F", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}",
                            "E621E1F-8C36C-495A-93FC-0C247A3E6E5F", " E621E1F8-C36C-495A-93FC-0C247A3E6E5"}) {
        EXPECT_FALSE(Uuid::parse(bad).has_value()) << bad;
    }
}
