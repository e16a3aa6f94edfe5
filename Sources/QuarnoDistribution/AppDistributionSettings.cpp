/*
 * Builds the update settings form and keeps it in step with AppUpdates. User clicks go straight to
 * `updates_`; the widgets are then redrawn from its state when it emits changed(), so the form
 * keeps no update state of its own. The constructor creates every widget before it connects
 * refresh(), which dereferences them without checks.
 */
#include "QuarnoDistribution/AppDistributionSettings.h"

#include "QuarnoDistribution/AppUpdates.h"
#include "QuarnoDistribution/UpdateViewParts.h"
#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/LaunchAtLoginSettings.h"
#include "QuarnoUI/QuarnoControlFocus.h"
#include "QuarnoUI/SupportSettingsFooter.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarno {

namespace {

// Makes a framed section whose layout is a QVBoxLayout; the constructor relies on that type when
// it casts section->layout().
QFrame* group(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    return frame;
}

} // namespace

AppDistributionSettings::AppDistributionSettings(AppUpdates& updates, bool busy, QWidget* parent)
    : QWidget(parent), updates_(updates), busy_(busy) {
    setFixedSize(520, 540);
    // Setting the palette on the form lets its child widgets inherit the accent as their highlight
    // colour.
    QPalette tinted = palette();
    tinted.setColor(QPalette::Highlight, AppTheme::controlAccent().resolved(palette()));
    setPalette(tinted);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    // This stretch and the equal one after the support section share the spare height, which
    // centres the sections vertically.
    layout->addStretch(1);

    QFrame* startup = group(this);
    startup_ = new LaunchAtLoginSettings(startupDetail(), startup);
    startup->layout()->addWidget(startup_);
    layout->addWidget(startup);

    QFrame* section = group(this);
    auto* rows = static_cast<QVBoxLayout*>(section->layout());
    rows->addWidget(UpdateViewParts::sectionTitle(tr("Updates"), section));
    automaticChecks_ = new QCheckBox(automaticChecksTitle(), section);
    automaticDownloads_ = new QCheckBox(automaticDownloadsTitle(), section);
    for (QCheckBox* toggle : {automaticChecks_, automaticDownloads_}) {
        quarnoControlFocus(toggle, AppTheme::controlAccent(), 5);
        rows->addWidget(toggle);
    }
    check_ = UpdateViewParts::button(AppUpdates::checkTitle(), section);
    status_ = UpdateViewParts::caption(QString(), section);
    closeSessions_ = UpdateViewParts::button(AppUpdates::closeSessionsTitle(), section);
    work_ = UpdateViewParts::button(QString(), section);
    note_ = UpdateViewParts::caption(noteText(), section);
    // Captions get no alignment, so they take the full row width for their text, while buttons are
    // aligned left and keep their natural width. The casts give the list one common element type.
    for (QWidget* row :
         {static_cast<QWidget*>(check_), static_cast<QWidget*>(status_), static_cast<QWidget*>(closeSessions_),
          static_cast<QWidget*>(work_), static_cast<QWidget*>(note_)})
        rows->addWidget(row, 0, row == status_ || row == note_ ? Qt::Alignment() : Qt::AlignLeft);
    layout->addWidget(section);

    QFrame* support = group(this);
    footer_ = new SupportSettingsFooter(support);
    support->layout()->addWidget(footer_);
    layout->addWidget(support);
    layout->addStretch(1);

    // `clicked` is emitted for user action but not by setChecked(), so refresh() can update the
    // switches without writing the values back to the updater.
    connect(automaticChecks_, &QCheckBox::clicked, &updates_, &AppUpdates::setAutomaticChecks);
    connect(automaticDownloads_, &QCheckBox::clicked, &updates_, &AppUpdates::setAutomaticDownloads);
    UpdateViewParts::connectButtons(updates_, check_, closeSessions_, work_);
    connect(&updates_, &AppUpdates::changed, this, &AppDistributionSettings::refresh);
    // changed() reports later changes alone, so the first state has to be drawn here.
    refresh();
}

void AppDistributionSettings::refresh() {
    automaticChecks_->setChecked(updates_.automaticChecks());
    automaticChecks_->setEnabled(updates_.available());
    // A click always shows the mirrored value again; the mirror follows the updater.
    automaticDownloads_->setChecked(updates_.automaticDownloads());
    // Automatic downloads depend on automatic checks: with updates available but checks off, this
    // switch is disabled yet still shows its mirrored value.
    automaticDownloads_->setEnabled(updates_.available() && updates_.automaticChecks());
    status_->setText(updates_.message());
    UpdateViewParts::refreshButtons(updates_, check_, closeSessions_, work_);
}

} // namespace quarno
