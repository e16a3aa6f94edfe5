// The feedback window and the settings footer, over a front end of their own.

#include "FixtureParts.h"
#include "ScreenshotRegistry.h"

#include "QuarnoPlatform/BundleInfo.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTelemetry/QuarnoSignals.h"
#include "QuarnoTirel/Visuals/TirelCanvas.h"
#include "QuarnoUI/BetaSupportView.h"
#include "QuarnoUI/BetaSupportWindow.h"
#include "QuarnoUI/PrivacyDetailsPopover.h"
#include "QuarnoUI/SupportSettingsFooter.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QToolButton>

namespace quarno {

namespace {

using Kind = ScreenshotView::Kind;

const QUrl privacyPage(QStringLiteral("https://example.org/privacy"));

// A front end over a settings file in a temporary folder; nothing is ever sent (the
// configured service is a closed port and the views are never asked to send).
struct Fixture {
    // The members below are already built when this body runs, in the order they are declared: the
    // folder and the store can be used, while bundle and frontEnd are filled in here.
    explicit Fixture(bool configured, bool usage = true) {
        QJsonObject keys{{BundleInfo::identifierKey, QStringLiteral("org.quarno.tirel")},
                         {BundleInfo::displayNameKey, QStringLiteral("quarno Tirel")},
                         {BundleInfo::shortVersionKey, QStringLiteral("1.0")},
                         {BundleInfo::versionKey, QStringLiteral("1")},
                         {SupportSettingsFooter::privacyPolicyKey, privacyPage.toString()}};
        // Without these two keys the bundle names no service, and the front end is in the state
        // that the not-configured views show.
        if (configured) {
            keys.insert(BundleInfo::norbelEndpointKey, QStringLiteral("https://127.0.0.1:9/"));
            keys.insert(BundleInfo::norbelKeyKey, QStringLiteral("fixture"));
        }
        bundle = BundleInfo::fromJson(keys, folder.path());
        // Written before QuarnoSignals is constructed, so it starts with usage already off. When
        // usage is true nothing is stored and the default applies.
        if (!usage) store.setValue(QStringLiteral("quarno.usageConsent.v1"), false);
        frontEnd = std::make_unique<QuarnoSignals>(bundle, store);
    }

    // The fixture lives as long as the view.
    template <typename View>
    View* owns(View* view) {
        // The fixture deletes itself, so it must come from new and may be handed to one view only;
        // a second call would delete it twice.
        QObject::connect(view, &QObject::destroyed, [this] { delete this; });
        return view;
    }

    // The order of the members matters. The store's path comes from the folder, and destruction
    // runs backwards: the front end goes first, and the folder is removed last, after all that
    // uses its files.
    QTemporaryDir folder;
    SettingsStore store{folder.filePath(QStringLiteral("settings.json"))};
    BundleInfo bundle;
    std::unique_ptr<QuarnoSignals> frontEnd;
};

QWidget* feedbackWindow(bool configured, bool tirelCanvas = false) {
    auto* fixture = new Fixture(configured);
    // The background is set for the class, not for one window, so it has to be in place before the
    // constructor and cleared straight after. Left set, it would carry over to feedback windows
    // made later in the same run.
    if (tirelCanvas) BetaSupportWindow::setBackground([] { return new TirelCanvas; });
    auto* window = fixture->owns(new BetaSupportWindow(*fixture->frontEnd, QStringLiteral("quarno Tirel"), 1000));
    BetaSupportWindow::setBackground({});
    BetaSupportView* view = window->view();
    if (configured) {
        view->setMessage(
            QStringLiteral("The CPU chart stops after the laptop wakes from sleep.\n"
                           "Steps: close the lid, wait a minute, open it again."));
        // Takes the first tool button found under the view, without a null check. A tool button
        // added ahead of the details one would be clicked in its place.
        view->findChild<QToolButton*>()->click(); // the app details
    } else {
        fixture->frontEnd->setFeedbackIsBug(true);
        // Markup in the message shows at once if a label or field starts to treat the text as rich
        // text.
        view->setMessage(QStringLiteral("<b>Not bold</b>: markup stays text."));
        view->copy();
    }
    return window;
}

// The two flags reach Fixture unchanged: configured decides whether a service is named, usage
// whether the stored consent is switched off.
QWidget* footer(bool configured, bool usage) {
    auto* fixture = new Fixture(configured, usage);
    return fixture->owns(new SupportSettingsFooter(*fixture->frontEnd, fixture->bundle));
}

// A default QSize is invalid, at -1 by -1, so this view asks for no size of its own.
QUARNO_SCREENSHOT({QStringLiteral("feedback-window"), QSize(), Kind::window, [] { return feedbackWindow(true); }});
QUARNO_SCREENSHOT({QStringLiteral("tirel-feedback-window"), QSize(), Kind::window,
                   [] { return feedbackWindow(true, true); }});
QUARNO_SCREENSHOT({QStringLiteral("feedback-window-not-configured"), QSize(), Kind::window,
                   [] { return feedbackWindow(false); }});
QUARNO_SCREENSHOT({QStringLiteral("settings-footer"), QSize(440, 110), Kind::section,
                   [] { return footer(true, true); }});
QUARNO_SCREENSHOT({QStringLiteral("settings-footer-usage-off"), QSize(440, 110), Kind::section,
                   [] { return footer(true, false); }});
QUARNO_SCREENSHOT({QStringLiteral("settings-footer-not-configured"), QSize(440, 110), Kind::section,
                   [] { return footer(false, true); }});
// Qt::Widget in place of a pop-up window type lets it be laid out as an ordinary section.
QUARNO_SCREENSHOT({QStringLiteral("privacy-details"), QSize(370, 300), Kind::section,
                   [] { return new PrivacyDetailsPopover(privacyPage, nullptr, Qt::Widget); }});

} // namespace

// Outside the unnamed namespace, so other files can link to it. The widget brings its fixture
// along and frees it, so a caller looks after the widget alone.
QWidget* ScreenshotFixtures::supportFooterSection() { return footer(true, true); }

} // namespace quarno
