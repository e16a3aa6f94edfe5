/*
 * Feeds the onboarding screen one content value after another and compares its labels, buttons and
 * rows with the expected ones. A Host builds the content and supplies the two callbacks, which
 * count into it, so a test can tell which action a click reached. One test walks a table of
 * states, another compares the drawn symbol with a fresh drawing of it, and the last keeps one
 * screen while its content is replaced.
 */
#include "QuarnoUI/ParakeetOnboarding.h"

#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/KitSymbols.h"

#include "QuarnoTestSupport/QtPrinting.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quarno;

namespace {

// These texts are written out in full, so a changed wording on the screen fails the state table
// below.
const QString installedExplanation =
    "Quarno Lumet and Velto share the same speech model. You can use it here without downloading another copy.";
const QString downloadExplanation =
    "Download Parakeet once to turn speech into text on your computer. Quarno Lumet "
    "and Velto will both use it. Audio stays on this computer.";
const QString internetNote =
    "Internet is needed for the initial download. You can explore the app first and set up transcription later.";

// The callbacks in the content hold a pointer to this host, so it has to outlive the screen. The
// tests declare it first for that reason: locals are destroyed in reverse order.
struct Host {
    // The values are positional and must follow the field order of Content. Content made by the
    // same host counts into the same totals, which lets a test go on counting after setContent().
    ParakeetOnboarding::Content content(const QString& product, bool installed, bool busy,
                                        std::optional<QString> error = std::nullopt, QString message = {}) {
        return {product,
                installed,
                busy,
                std::move(message),
                std::move(error),
                AppTheme::canvas(),
                AppTheme::accent(),
                AppTheme::controlAccent(),
                [this] { ++installs; },
                [this] { ++continues; }};
    }
    int installs = 0;
    int continues = 0;
};

} // namespace

TEST(ParakeetOnboarding, EachStateShowsItsTextsAndButtons) {
    // One row is one state: the fields up to `message` go into the content, and those from
    // `headline` on are expected. An empty `error` also means that the error label must be hidden.
    struct Case {
        const char* what;
        bool installed;
        bool busy;
        std::optional<QString> error;
        QString message;
        QString headline;
        QString primary;
        bool later;
        bool note;
        std::optional<QString> progress; // none: no progress row
    } cases[] = {
        {"installed",
         true,
         false,
         std::nullopt,
         {},
         "Parakeet is already on this computer.",
         "Continue",
         false,
         false,
         std::nullopt},
        {"not installed",
         false,
         false,
         std::nullopt,
         {},
         "Set up private transcription.",
         "Download Parakeet",
         true,
         true,
         std::nullopt},
        {"failed download",
         false,
         false,
         QString("The download stopped: no connection."),
         {},
         "Set up private transcription.",
         "Try download again",
         true,
         true,
         std::nullopt},
        {"preparing",
         false,
         true,
         std::nullopt,
         {},
         "Set up private transcription.",
         "Download Parakeet",
         true,
         true,
         QString("Preparing Parakeet…")},
        {"downloading", false, true, std::nullopt, "Downloading 41%", "Set up private transcription.",
         "Download Parakeet", true, true, QString("Downloading 41%")},
        {"installed and busy",
         true,
         true,
         std::nullopt,
         {},
         "Parakeet is already on this computer.",
         "Continue",
         false,
         false,
         QString("Preparing Parakeet…")},
    };
    // A busy row without a message expects "Preparing Parakeet…", while "Downloading 41%" must
    // appear as given. The last row shows that being busy adds progress to the installed state
    // without changing its headline or explanation.
    for (const Case& c : cases) {
        Host host;
        ParakeetOnboarding screen(host.content("Lumet", c.installed, c.busy, c.error, c.message));
        // A child widget reports isVisible() as false until its window is shown, so the visibility
        // checks depend on this call.
        screen.show();
        EXPECT_EQ(screen.titleLabel()->text(), "Welcome to Quarno Lumet") << c.what;
        EXPECT_EQ(screen.headlineLabel()->text(), c.headline) << c.what;
        EXPECT_TRUE(screen.explanationLabel()->isVisible()) << c.what;
        EXPECT_EQ(screen.explanationLabel()->text(), c.installed ? installedExplanation : downloadExplanation)
            << c.what;
        if (c.note) {
            EXPECT_EQ(screen.noteLabel()->text(), internetNote) << c.what;
        }
        EXPECT_EQ(screen.primaryButton()->text(), c.primary) << c.what;
        EXPECT_EQ(screen.laterButton()->isVisible(), c.later) << c.what;
        EXPECT_EQ(screen.noteLabel()->isVisible(), c.note) << c.what;
        EXPECT_EQ(screen.errorLabel()->isVisible(), c.error.has_value()) << c.what;
        if (c.error) {
            EXPECT_EQ(screen.errorLabel()->text(), *c.error) << c.what;
            // Theme colours are resolved against a widget, so the expected colour is resolved for
            // the error label itself.
            EXPECT_EQ(screen.errorLabel()->palette().color(QPalette::WindowText),
                      AppTheme::warning().resolved(*screen.errorLabel()))
                << c.what << ": in the warning colour";
        }
        EXPECT_EQ(screen.progressRow()->isVisible(), c.progress.has_value()) << c.what;
        if (c.progress) {
            EXPECT_EQ(screen.progressLabel()->text(), *c.progress) << c.what;
        }
        // Being enabled is independent of being visible, so this also holds for a hidden later
        // button.
        EXPECT_EQ(screen.primaryButton()->isEnabled(), !c.busy) << c.what;
        EXPECT_EQ(screen.laterButton()->isEnabled(), !c.busy) << c.what;
    }
}

// The match on the product name is case-sensitive: "Lumet" gets the waveform, "lumet" the
// microphone.
TEST(ParakeetOnboarding, TheFirstAudioAppShowsTheWaveformOthersTheMicrophone) {
    // Uses the screen's own accent colour and pixel ratio, because the images are compared pixel
    // by pixel and another scale would make them differ.
    const auto drawn = [](const char* symbol, const ParakeetOnboarding& screen) {
        return KitSymbols::pixmap(symbol, AppTheme::accent().resolved(screen), 44, screen.devicePixelRatioF())
            .toImage();
    };
    const struct {
        const char* product;
        const char* symbol;
        const char* other;
    } cases[] = {
        {"Lumet", "waveform", "mic.fill"}, {"Velto", "mic.fill", "waveform"}, {"lumet", "mic.fill", "waveform"}};
    for (const auto& c : cases) {
        Host host;
        ParakeetOnboarding screen(host.content(c.product, false, false));
        const QImage shown = screen.symbolLabel()->pixmap().toImage();
        EXPECT_EQ(shown, drawn(c.symbol, screen)) << c.product;
        // Shows that the two symbols really look different. If both drew the same image, the check
        // above would pass for the wrong symbol too.
        EXPECT_NE(shown, drawn(c.other, screen)) << c.product;
    }
}

TEST(ParakeetOnboarding, ButtonsReportTheirActions) {
    Host host;
    ParakeetOnboarding screen(host.content("Lumet", false, false, QString("Failed")));
    screen.show();
    // With the model not installed, the primary button installs and the later button continues, so
    // both counts reach 1.
    screen.primaryButton()->click();
    screen.laterButton()->click();
    EXPECT_EQ(host.installs, 1);
    EXPECT_EQ(host.continues, 1);

    // Once the model is installed the same primary button continues instead: installs stays at 1
    // and continues goes to 2.
    screen.setContent(host.content("Lumet", true, false));
    screen.primaryButton()->click();
    EXPECT_EQ(host.installs, 1);
    EXPECT_EQ(host.continues, 2);

    screen.setContent(host.content("Lumet", false, true));
    // click() does nothing on a disabled button, so a busy screen leaves the counts at 1 and 2.
    screen.primaryButton()->click();
    screen.laterButton()->click();
    EXPECT_EQ(host.installs, 1);
    EXPECT_EQ(host.continues, 2);
}
