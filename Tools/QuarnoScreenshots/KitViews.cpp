// Views of the family kit, with fixture data.

#include "FixtureParts.h"
#include "ScreenshotRegistry.h"

#include "QuarnoPlatform/LoginItems.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/AppearancePicker.h"
#include "QuarnoUI/ByteCountFormatter.h"
#include "QuarnoUI/LaunchAtLoginController.h"
#include "QuarnoUI/LaunchAtLoginSettings.h"
#include "QuarnoUI/QuarnoControlFocus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace quarno {

namespace {

using Kind = ScreenshotView::Kind;

// A login-item service that answers from a script and never touches the desktop.
class FixtureLoginItems : public LoginItems {
public:
    // The status is fixed for the object's life: neither registering nor unregistering changes it.
    // `failure` is what every registration answers.
    explicit FixtureLoginItems(LoginItemStatus status, Result failure = {}) : status_(status), failure_(failure) {}
    LoginItemStatus status() const override { return status_; }
    Result registerItem() override { return failure_; }
    // The callback is dropped without being called, so a controller that switches the item off
    // keeps waiting. The updating view depends on this.
    void unregisterItem(std::function<void(Result)>) override {} // stays in progress
    bool openSettings() override { return false; }

private:
    LoginItemStatus status_;
    Result failure_;
};

// Pairs the running program with the folder that contains it, so the path lies inside a listed
// folder. The view of an app that is not installed passes a path and no folder instead. Needs the
// application object, so call it only from a view's factory and not while statics are initialised.
LaunchAtLoginController::Build installedBuild() {
    return {QStringLiteral("org.quarno.tirel"),
            {},
            QCoreApplication::applicationFilePath(),
            {QCoreApplication::applicationDirPath()}};
}

QWidget* launchAtLogin(LoginItemStatus status, LaunchAtLoginController::Build build = installedBuild(),
                       const QString& detail = TirelSettings::launchAtLoginDetail()) {
    // The failure text is handed over for every status, but it comes to light only when
    // registration is attempted, as in launchAtLoginAfter(true). The placeholder turns it into
    // "The folder ~/.config/autostart could not be created."
    auto* service =
        new FixtureLoginItems(status, // what the autostart service says when the folder cannot be made
                              QCoreApplication::translate("AutostartLoginItems", "The folder %1 could not be created.")
                                  .arg(QStringLiteral("~/.config/autostart")));
    auto* section = new LaunchAtLoginSettings(detail, std::make_unique<LaunchAtLoginController>(*service, build));
    // The controller refers to the service but does not own it. Qt emits `destroyed` from the
    // QObject base destructor, after the section's own members are gone, so the service outlives
    // the controller that uses it.
    QObject::connect(section, &QObject::destroyed, [service] { delete service; });
    return section;
}

// Starts from the opposite state, so that the switch is a real change. Switching on meets the
// failing registration and shows its error, while switching off starts a removal that never
// finishes and shows the progress state.
QWidget* launchAtLoginAfter(bool switchOn) {
    QWidget* section = launchAtLogin(switchOn ? LoginItemStatus::notRegistered : LoginItemStatus::enabled);
    // The cast holds because launchAtLogin always builds a LaunchAtLoginSettings, although it
    // returns a plain widget.
    static_cast<LaunchAtLoginSettings*>(section)->controller().setEnabled(switchOn);
    // Delivers events that the switch may have queued, so the section is up to date before it is
    // captured.
    QCoreApplication::processEvents();
    return section;
}

// A settings store in a temporary folder that lives as long as the view.
QWidget* appearancePicker(const QVariant& stored) {
    auto* dir = new QTemporaryDir;
    auto* store = new SettingsStore(dir->filePath(QStringLiteral("settings.json")));
    // Registered as a default and not stored, so a view without a stored value still has something
    // to fall back on.
    store->registerDefaults({{QStringLiteral("appearance"), QStringLiteral("dark")}});
    // An invalid variant, which `{}` gives, means that nothing is stored. "Sepia" is stored as it
    // is, to show how the picker treats a value it does not know.
    if (stored.isValid()) store->setValue(QStringLiteral("appearance"), stored);
    auto* picker = new AppearancePicker(*store);
    // The store goes before the folder, because deleting the QTemporaryDir removes the directory
    // that holds the store's file. Both wait until the picker that reads the store has been
    // destroyed.
    QObject::connect(picker, &QObject::destroyed, [store, dir] {
        delete store;
        delete dir;
    });
    return picker;
}

// Swatches of every product's accent and control accent, drawn in the current appearance.
class FamilyAccents : public QWidget {
public:
    // The first row starts at 32 and each takes 30, so 40 leaves a little room below the last.
    // Twelve products need 400 and still fit the registered height of 420.
    QSize sizeHint() const override { return {560, 40 + 30 * int(AppTheme::allProducts.size())}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(0, 0, 160, 24), Qt::AlignVCenter, QStringLiteral("product"));
        painter.drawText(QRect(170, 0, 120, 24), Qt::AlignVCenter, QStringLiteral("accent"));
        painter.drawText(QRect(300, 0, 120, 24), Qt::AlignVCenter, QStringLiteral("control"));
        painter.drawText(QRect(430, 0, 120, 24), Qt::AlignVCenter, QStringLiteral("canvas"));
        int y = 32;
        for (AppTheme::Product product : AppTheme::allProducts) {
            painter.setPen(palette().color(QPalette::WindowText));
            const bool running = product == AppTheme::product();
            painter.drawText(QRect(0, y, 160, 24), Qt::AlignVCenter,
                             AppTheme::rawValue(product) + (running ? QStringLiteral("  (this app)") : QString()));
            // Resolved against this widget at every paint, so the swatches follow the current
            // appearance. The order must match the column titles above.
            const QColor colors[] = {AppTheme::accent(product).resolved(*this),
                                     AppTheme::controlAccent(product).resolved(*this),
                                     AppTheme::canvas(product).resolved(*this)};
            for (int i = 0; i < 3; ++i) {
                // Steps of 130 put the swatches at 170, 300 and 430, right under their titles. The
                // colour name starts 6 after the swatch, at 220 in the first column, and its 80
                // wide box ends where the next column begins.
                const QRectF swatch(170 + 130 * i, y + 2, 44, 20);
                // The outline keeps a swatch visible when its colour is close to the background,
                // as a canvas colour can be.
                painter.setPen(QPen(palette().color(QPalette::Mid), 1));
                painter.setBrush(colors[i]);
                painter.drawRoundedRect(swatch, 5, 5);
                painter.setPen(palette().color(QPalette::WindowText));
                painter.drawText(QRectF(swatch.right() + 6, y, 80, 24), Qt::AlignVCenter, colors[i].name());
            }
            y += 30;
        }
    }
};

// A settings form of the kit's pieces, as a settings window would place them.
QWidget* kitSettings() {
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* appearanceHeader = new QLabel(QStringLiteral("Appearance"));
    QFont bold = appearanceHeader->font();
    // Taken from the label's own font, so only the weight differs. The second header reuses it.
    bold.setBold(true);
    appearanceHeader->setFont(bold);
    layout->addWidget(appearanceHeader);
    // Both helpers tie their clean-up to their own widget, so the store, folder and service are
    // freed when the form deletes its children.
    layout->addWidget(appearancePicker(QStringLiteral("dark")));
    layout->addWidget(launchAtLogin(LoginItemStatus::enabled));

    auto* controls = new QLabel(QStringLiteral("Controls"));
    controls->setFont(bold);
    layout->addWidget(controls);
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* check = new QCheckBox(QStringLiteral("Show seconds"));
    check->setChecked(true);
    auto* button = new QPushButton(QStringLiteral("Choose Folder…"));
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("Right edge"), QStringLiteral("Left edge")});
    // The element type is spelled out because the three pointers have different types, from which
    // a plain braced list could not deduce one.
    for (QWidget* control : std::initializer_list<QWidget*>{check, button, combo}) {
        quarnoControlFocus(control, AppTheme::accent(AppTheme::Product::tirel), 5);
        rowLayout->addWidget(control);
    }
    // Takes up the spare width, so the controls stay together at the left.
    rowLayout->addStretch(1);
    layout->addWidget(row);

    auto* sizes = new QLabel;
    sizes->setTextFormat(Qt::PlainText);
    sizes->setForegroundRole(QPalette::PlaceholderText);
    using Style = ByteCountFormatter::Style;
    // The sample sizes show both bases: 17,179,869,184 is exactly 16 × 1024³ and 1,572,864 is 1.5
    // × 1024², while the disk figures are counted in powers of 1000. Passing all four to one arg()
    // call replaces them in a single pass, so a percent sign in one text cannot be taken for a
    // placeholder.
    sizes->setText(QStringLiteral("Disk %1 of %2 · memory %3 · %4")
                       .arg(ByteCountFormatter::string(412'345'678'901, Style::decimal),
                            ByteCountFormatter::string(1'000'204'886'016, Style::decimal),
                            ByteCountFormatter::string(17'179'869'184, Style::binary),
                            ByteCountFormatter::rate(1'572'864, Style::binary)));
    layout->addWidget(sizes);
    return form;
}

QWidget* warningBanner() {
    class Banner : public QWidget {
    public:
        QSize sizeHint() const override { return {420, 36}; }

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            QColor tint = AppTheme::warning().resolved(*this);
            QColor fill = tint;
            // Only the copy is made translucent, at 14 percent. The text keeps the full tint, so
            // it stays readable on its own pale background.
            fill.setAlphaF(0.14f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            // Moved in by half a pixel on each side, so the smoothed edge is not cut off at the
            // widget's border.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
            painter.setPen(tint);
            painter.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignVCenter,
                             QStringLiteral("The folder could not be read completely."));
        }
    };
    return new Banner;
}

QUARNO_SCREENSHOT({QStringLiteral("kit-settings"), QSize(480, 380), Kind::section, kitSettings});
QUARNO_SCREENSHOT({QStringLiteral("family-accents"), QSize(600, 420), Kind::section, [] { return new FamilyAccents; }});
QUARNO_SCREENSHOT({QStringLiteral("warning-colour"), QSize(460, 80), Kind::section, warningBanner});
QUARNO_SCREENSHOT({QStringLiteral("appearance-picker"), QSize(400, 70), Kind::section,
                   [] { return appearancePicker({}); }});
QUARNO_SCREENSHOT({QStringLiteral("appearance-picker-unknown-value"), QSize(400, 70), Kind::section,
                   [] { return appearancePicker(QStringLiteral("Sepia")); }});
QUARNO_SCREENSHOT({QStringLiteral("launch-at-login-off"), QSize(440, 130), Kind::section,
                   [] { return launchAtLogin(LoginItemStatus::notRegistered); }});
QUARNO_SCREENSHOT({QStringLiteral("launch-at-login-on-update-settings"), QSize(440, 130), Kind::section, [] {
                       return launchAtLogin(
                           LoginItemStatus::enabled, installedBuild(),
                           QStringLiteral("Applies only to this app. Recording does not start automatically."));
                   }});
QUARNO_SCREENSHOT({QStringLiteral("launch-at-login-approval"), QSize(440, 160), Kind::section,
                   [] { return launchAtLogin(LoginItemStatus::requiresApproval); }});
QUARNO_SCREENSHOT(
    {QStringLiteral("launch-at-login-review-build"), QSize(440, 130), Kind::section, [] {
         // Only the identifier is given, and it differs from the installed one by its ".review"
         // ending. The paths stay empty.
         return launchAtLogin(LoginItemStatus::notRegistered, {QStringLiteral("org.quarno.tirel.review"), {}, {}, {}});
     }});
QUARNO_SCREENSHOT({QStringLiteral("launch-at-login-not-installed"), QSize(440, 130), Kind::section, [] {
                       return launchAtLogin(LoginItemStatus::notRegistered,
                                            {QStringLiteral("org.quarno.tirel"), {}, QStringLiteral("/tmp/tirel"), {}});
                   }});
QUARNO_SCREENSHOT({QStringLiteral("launch-at-login-updating"), QSize(440, 150), Kind::section,
                   [] { return launchAtLoginAfter(false); }});
QUARNO_SCREENSHOT({QStringLiteral("launch-at-login-error"), QSize(440, 150), Kind::section,
                   [] { return launchAtLoginAfter(true); }});

} // namespace

// Defined outside the unnamed namespace because FixtureParts.h declares it for other files. It
// shows the switch off and leaves the detail text to the caller.
QWidget* ScreenshotFixtures::launchAtLoginSection(const QString& detail) {
    return launchAtLogin(LoginItemStatus::notRegistered, installedBuild(), detail);
}

} // namespace quarno
