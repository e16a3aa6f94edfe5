/*
 * Shows the launch-at-login switch with its caption, settings button, progress row and error text.
 * A user's toggle goes to the controller's setEnabled; the controller's changed signal comes back
 * to refresh, which rewrites the widgets from the controller's getters. The widgets thus hold no
 * state of their own. The status is also read again when the section is shown and when the
 * application becomes active.
 */
#include "QuarnoUI/LaunchAtLoginSettings.h"

#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/LaunchAtLoginController.h"
#include "QuarnoUI/QuarnoControlFocus.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quarno {

namespace {

const DynamicColor errorRed(QColor(0xc4, 0x2b, 0x1c), QColor(0xff, 0x7a, 0x6b));

QLabel* captionLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    // Error texts include a message from the login-item service; plain text keeps characters such
    // as < from being taken as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    // A 10 point font becomes 8.5 points.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    return label;
}

} // namespace

LaunchAtLoginSettings::LaunchAtLoginSettings(const QString& detail, QWidget* parent)
    : LaunchAtLoginSettings(detail, std::make_unique<LaunchAtLoginController>(), parent) {}

LaunchAtLoginSettings::LaunchAtLoginSettings(const QString& detail, std::unique_ptr<LaunchAtLoginController> controller,
                                             QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), detail_(detail) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    header_ = new QLabel(tr("Startup"), this);
    QFont headerFont = header_->font();
    headerFont.setBold(true);
    header_->setFont(headerFont);
    layout->addWidget(header_);

    toggle_ = new QCheckBox(tr("Launch at login"), this);
    toggle_->setAccessibleDescription(tr("Open this app automatically when you log in to your computer"));
    quarnoControlFocus(toggle_, AppTheme::controlAccent(), 0);
    layout->addWidget(toggle_);

    caption_ = captionLabel(this);
    caption_->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(caption_);

    openSettings_ = new QPushButton(tr("Open Startup Applications Settings"), this);
    quarnoControlFocus(openSettings_, AppTheme::controlAccent(), 0);
    layout->addWidget(openSettings_, 0, Qt::AlignLeft);

    progress_ = new QWidget(this);
    auto* progressLayout = new QHBoxLayout(progress_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new QProgressBar(progress_);
    // An equal minimum and maximum make the bar a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(48, 10);
    progressLayout->addWidget(spinner);
    auto* progressLabel = captionLabel(progress_);
    progressLabel->setText(tr("Updating startup preference…"));
    progressLayout->addWidget(progressLabel, 1);
    layout->addWidget(progress_);

    error_ = captionLabel(this);
    error_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    tintError();
    layout->addWidget(error_);

    // Every way a user turns the switch (pointer, keyboard, a screen reader's toggle action)
    // ends in `toggled`; showing the service's state does not (refresh blocks the signal).
    connect(toggle_, &QCheckBox::toggled, this, [this](bool on) {
        controller_->setEnabled(on);
        refresh(); // shows the service's state when the change was refused
    });
    connect(openSettings_, &QPushButton::clicked, controller_.get(), &LaunchAtLoginController::openSettings);
    connect(controller_.get(), &LaunchAtLoginController::changed, this, &LaunchAtLoginSettings::refresh);
    // Returning to the app picks up changes made in the desktop's settings meanwhile.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) controller_->refreshStatus();
    });
    // The first fill must wait until all widgets exist, because refresh touches nearly every one
    // of them.
    refresh();
}

void LaunchAtLoginSettings::setHeaderShown(bool shown) { header_->setVisible(shown); }

// Defined here, where LaunchAtLoginController is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
LaunchAtLoginSettings::~LaunchAtLoginSettings() = default;

void LaunchAtLoginSettings::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The status may have changed while the section was hidden. The controller signals only a real
    // difference, so an unchanged status causes no refresh.
    controller_->refreshStatus();
}

void LaunchAtLoginSettings::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The error label holds a fixed colour worked out from the old palette, so it must be computed
    // again. Only the label's palette is set, so this handler does not trigger itself.
    if (event->type() == QEvent::PaletteChange) tintError();
}

void LaunchAtLoginSettings::tintError() {
    QPalette palette = error_->palette();
    palette.setColor(QPalette::WindowText, errorRed.resolved(this->palette()));
    error_->setPalette(palette);
}

void LaunchAtLoginSettings::refresh() {
    const LaunchAtLoginController& c = *controller_;
    {
        // Without the blocker a new check mark would run the toggled handler, which calls
        // setEnabled and refresh again.
        const QSignalBlocker quiet(toggle_);
        // While a change is under way the controller still reports the old status. A switch just
        // turned on therefore goes back to off, disabled, until finish delivers the new status.
        toggle_->setChecked(c.isRegistered());
    }
    toggle_->setEnabled(!c.unavailableReason() && !c.isUpdating());
    const bool needsApproval = !c.unavailableReason() && c.status() == LoginItemStatus::requiresApproval;
    // The reason for being unavailable wins over the approval text, and the general detail appears
    // only when neither applies.
    caption_->setText(c.unavailableReason() ? *c.unavailableReason() : needsApproval ? approvalText() : detail_);
    openSettings_->setVisible(needsApproval);
    progress_->setVisible(c.isUpdating());
    error_->setText(c.errorMessage().value_or(QString()));
    error_->setVisible(c.errorMessage().has_value());
}

} // namespace quarno
