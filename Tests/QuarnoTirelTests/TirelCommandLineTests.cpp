/*
 * Feeds argument lists and version strings to the static functions of the command line parser and
 * compares the answers with fixed expected values.
 */
#include "QuarnoTirel/Shell/TirelCommandLine.h"

#include <gtest/gtest.h>

namespace quarno {
namespace {

TEST(TirelCommandLine, OwnOptionsAreAnsweredAndQtsArePassedOn) {
    using Request = TirelCommandLine::Request;
    // The first of the program's own options decides, so --version before --help gives version.
    // Options match only as whole words, a bare -- ends the search, and a list with nothing of
    // ours in it, such as -platform xcb, gives run.
    const struct {
        QStringList arguments;
        Request expected;
    } cases[] = {
        {{}, Request::run},
        {{"--help"}, Request::help},
        {{"-h"}, Request::help},
        {{"--version"}, Request::version},
        {{"-v"}, Request::version},
        {{"-platform", "xcb"}, Request::run},
        {{"-platform", "xcb", "--version"}, Request::version},
        {{"--version", "--help"}, Request::version},
        {{"--", "--help"}, Request::run},
        {{"--helpme"}, Request::run},
        {{"--export-history", "--since", "24h"}, Request::exportHistory},
        {{"--help", "--export-history"}, Request::help},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TirelCommandLine::parse(c.arguments), c.expected) << c.arguments.join(' ').toStdString();
    }
}

TEST(TirelCommandLine, TheVersionNamesTheBuildWhenThereIsOne) {
    EXPECT_EQ(TirelCommandLine::versionText("0.1.0", "7"), "quarno Tirel 0.1.0 (build 7)\n");
    // An empty build number drops the whole bracket, not just the digits.
    EXPECT_EQ(TirelCommandLine::versionText("0.1.0", ""), "quarno Tirel 0.1.0\n");
    EXPECT_EQ(TirelCommandLine::versionText("", ""), "quarno Tirel (version unknown)\n");
}

} // namespace
} // namespace quarno
