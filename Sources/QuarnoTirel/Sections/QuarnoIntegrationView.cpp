/*
 * Shows one row per family app and starts an app when its button is clicked. Data flows one way:
 * the source fills apps_, and render brings the rows and the error line in step with apps_,
 * opening_ and launchError_. A click travels from the row's signal to open, which marks the app as
 * opening, calls the opener from the event loop and then refreshes. Showing the view refreshes it
 * and starts the poll timer, and hiding it stops the timer. Source and opener can be passed in;
 * the defaults read the desktop entries and /proc and start the program directly.
 */
#include "QuarnoTirel/Sections/QuarnoIntegrationView.h"

#include "QuarnoTirel/Sections/TirelSectionParts.h"
#include "QuarnoTirel/Views/TirelCardAccessible.h"
#include "QuarnoTirel/Views/TirelSymbols.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QWindow>

namespace quarno {

namespace {

const DynamicColor& red() {
    static const DynamicColor color{QColor(0xFF, 0x3B, 0x30), QColor(0xFF, 0x45, 0x3A)};
    return color;
}

} // namespace

// The app's icon in 26 × 26, or its symbol inset by 4.
class QuarnoAppIcon : public QWidget {
public:
    QuarnoAppIcon() {
        setFixedSize(26, 26);
        TirelCardAccessible::hide(this); // the name beside it says it all
    }
    void set(const QIcon& icon, const QString& symbol) {
        icon_ = icon;
        symbol_ = symbol;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (!icon_.isNull()) {
            icon_.paint(&painter, rect());
            return;
        }
        // The 18 of the symbol and 4 on either side fill the 26 of the widget. The pixel ratio is
        // passed so that the symbol can be drawn at the screen's real resolution.
        painter.drawPixmap(
            4, 4, TirelSymbols::pixmap(symbol_, TirelPalette::secondary().resolved(*this), 18, devicePixelRatioF()));
    }

private:
    QIcon icon_;
    QString symbol_;
};

QuarnoAppRow::QuarnoAppRow() {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    icon_ = new QuarnoAppIcon;
    line->addWidget(icon_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    name_ = new TirelText(QString(), TirelPalette::primary(), TirelFonts::system(12, QFont::Medium));
    state_ = new TirelText(QString(), TirelPalette::secondary(), TirelFonts::system(11));
    texts->addWidget(name_);
    texts->addWidget(state_);
    line->addLayout(texts, 1);
    open_ = new QPushButton;
    line->addWidget(open_);
    connect(open_, &QPushButton::clicked, this, &QuarnoAppRow::openRequested);
}

void QuarnoAppRow::setApp(const QuarnoLocalApp& app, const std::optional<QString>& opening) {
    icon_->set(app.icon, app.symbol);
    name_->setTextIfChanged(app.name);
    state_->setTextIfChanged(app.state());
    // An app that runs but has no usable entry has no url, so it shows its state without a button.
    open_->setVisible(app.url.has_value());
    // An empty opening equals no id, so at most the row being opened changes its text.
    open_->setText(opening == app.id ? tr("Opening…") : tr("Open"));
    // While one app is being opened the buttons of all rows are disabled, matching open, which
    // ignores further requests until then.
    open_->setEnabled(!opening);
    const QString help = tr("Open %1", "an app").arg(app.name);
    open_->setAccessibleName(help);
    // Qt shows a tooltip that looks like HTML as rich text, so the name is escaped here but not in
    // the accessible name.
    open_->setToolTip(help.toHtmlEscaped());
}

QString QuarnoAppRow::stateText() const { return state_->text(); }
// isHidden asks whether the button itself was hidden. isVisible would also be false while the
// window has not been shown yet.
QPushButton* QuarnoAppRow::button() const { return open_->isHidden() ? nullptr : open_; }

QuarnoIntegrationView::QuarnoIntegrationView(Source source, Opener opener, QWidget* parent)
    : QWidget(parent), source_(std::move(source)), opener_(std::move(opener)) {
    if (!source_) {
        source_ = [] {
            // Static, so views with the default source share one directory. discover only uses its
            // find and icon, which do not touch the cached entry list.
            static AppDirectory directory;
            return QuarnoLocalApp::discover(QuarnoLocalApp::catalog(), directory, AppDirectory::processes());
        };
    }
    if (!opener_) opener_ = &QuarnoIntegrationView::startDesktopEntry;
    setFont(TirelFonts::system(12));
    auto* stack = TirelSectionParts::stack(this, 10);
    auto* header = new QHBoxLayout;
    header->addWidget(
        new TirelText(QStringLiteral("Quarno"), TirelPalette::primary(), TirelFonts::system(14, QFont::DemiBold)));
    header->addStretch(1);
    header->addWidget(new TirelText(tr("On this computer"), TirelPalette::secondary()));
    stack->addLayout(header);
    stack->addWidget(rows_.widget());
    error_ = new TirelText(QString(), red());
    error_->setWordWrap(true);
    stack->addWidget(error_);
    stack->addWidget(
        TirelSectionParts::note(tr("App availability only. Live recording and session activity are not shared yet.")));
    poll_.setInterval(5000);
    // The timer keeps running while the windows are minimised or hidden; just the reading of files
    // and /proc is skipped.
    connect(&poll_, &QTimer::timeout, this, [this] {
        if (anyWindowOnScreen()) refresh();
    });
    // No app is known yet, so this makes no rows and hides the empty error line. The first data
    // comes with showEvent.
    render();
}

void QuarnoIntegrationView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A further show event while polling neither reads again nor restarts the five seconds.
    if (poll_.isActive()) return;
    refresh();
    poll_.start();
}

void QuarnoIntegrationView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    poll_.stop();
}

void QuarnoIntegrationView::refresh() {
    apps_ = source_();
    render();
}

// Does nothing for an app without an entry or while another is being opened. An earlier error is
// cleared at once, before the new attempt has a result.
void QuarnoIntegrationView::open(const QuarnoLocalApp& app) {
    if (!app.url || opening_) return;
    opening_ = app.id;
    launchError_.reset();
    render();
    // Queued, so the row shows "Opening…" before the start and the refresh follows it.
    QTimer::singleShot(0, this, [this, app] {
        const bool started = opener_(app);
        // Cleared before the refresh, whose render would otherwise leave the buttons disabled.
        opening_.reset();
        if (!started) launchError_ = tr("Could not open %1. Check that the app is still available.").arg(app.name);
        refresh();
    });
}

// Rows are keyed by app id. The three functions give the key, make a row and fill it with the
// current values.
void QuarnoIntegrationView::render() {
    rows_.syncItems(
        apps_, [](const QuarnoLocalApp& app) { return app.id; },
        [this](const QuarnoLocalApp& app) {
            const QString id = app.id;
            auto* row = new QuarnoAppRow;
            // Keeps the id rather than the app, so a click uses what the latest refresh found. If
            // the id is no longer listed, the click does nothing.
            connect(row, &QuarnoAppRow::openRequested, this, [this, id] {
                for (const QuarnoLocalApp& known : apps_)
                    if (known.id == id) return open(known);
            });
            return row;
        },
        [this](QuarnoAppRow* row, const QuarnoLocalApp& app) { row->setApp(app, opening_); });
    error_->setTextIfChanged(launchError_.value_or(QString()));
    error_->setVisible(launchError_.has_value());
}

bool QuarnoIntegrationView::startDesktopEntry(const QuarnoLocalApp& app) {
    if (!app.url) return false;
    // The file is read again because it may have changed or gone since the last refresh. An Exec
    // of "foo --new %U" starts foo with the single argument --new.
    const auto entry = DesktopEntry::read(*app.url, app.id);
    if (!entry || !entry->isApplication()) return false;
    QStringList arguments = DesktopEntry::arguments(entry->exec);
    if (arguments.isEmpty()) return false;
    const QString program = arguments.takeFirst();
    // Started directly, never through a shell.
    return QProcess::startDetached(program, arguments);
}

// A window counts when it is visible and not minimised, even if others cover it.
bool QuarnoIntegrationView::anyWindowOnScreen() {
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && !(window->windowStates() & Qt::WindowMinimized)) return true;
    return false;
}

} // namespace quarno
