/*
 * Lays out feedback buttons and two consent switches, and keeps the switches equal to the values
 * held by the front end. A click writes to the front end, whose change signals lead to refresh,
 * which reads everything back. The footer stores no consent state itself. The front end is held by
 * reference and must outlive the footer. The privacy address is checked once at construction and
 * handed to the popover when that is first opened.
 */
#include "QuarnoUI/SupportSettingsFooter.h"

#include "QuarnoPlatform/BundleInfo.h"
#include "QuarnoTelemetry/QuarnoSignals.h"
#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/BetaSupportWindow.h"
#include "QuarnoUI/FeedbackMenuItems.h"
#include "QuarnoUI/PrivacyDetailsPopover.h"
#include "QuarnoUI/QuarnoControlFocus.h"
#include "QuarnoUI/TextStyle.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quarno {

namespace {

QFont footerFont(const QFont& body) { return TextStyle::sized(body, 12); }

// Smaller controls, as the desktop's "small" size.
template <typename Control>
Control* small(Control* control) {
    control->setFont(TextStyle::sized(control->font(), 11));
    quarnoControlFocus(control, AppTheme::controlAccent(), 0);
    return control;
}

} // namespace

// Delegates to the other constructor with the shared front end and the main bundle, then attaches
// the support window. A footer built with its own front end skips that last step.
SupportSettingsFooter::SupportSettingsFooter(QWidget* parent)
    : SupportSettingsFooter(QuarnoSignals::shared(), BundleInfo::main(), parent) {
    BetaSupportWindow::attach(QuarnoSignals::shared());
}

SupportSettingsFooter::SupportSettingsFooter(QuarnoSignals& frontEnd, const BundleInfo& bundle, QWidget* parent)
    : QWidget(parent), signals_(frontEnd), privacyUrl_(privacyPolicyUrl(bundle)),
      items_(new FeedbackMenuItems(frontEnd, this)) {
    // Read before setFont below, which makes the footer's own font smaller; the switches get this
    // copy later.
    QFont body = font();
    body.setPointSizeF(body.pointSizeF()); // set, not inherited from the smaller footer font
    setFont(footerFont(body));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* feedbackRow = new QHBoxLayout;
    feedbackRow->setSpacing(8);
    sendFeedback_ = small(new QPushButton(items_->sendFeedback()->text(), this));
    reportBug_ = small(new QPushButton(items_->reportBug()->text(), this));
    // The buttons only trigger the actions of items_, so the work behind a click stays in one
    // place. Their text is read once, here.
    connect(sendFeedback_, &QPushButton::clicked, items_->sendFeedback(), &QAction::trigger);
    connect(reportBug_, &QPushButton::clicked, items_->reportBug(), &QAction::trigger);
    feedbackRow->addWidget(sendFeedback_);
    feedbackRow->addWidget(reportBug_);
    feedbackRow->addStretch(1);
    layout->addLayout(feedbackRow);

    auto* consentRow = new QHBoxLayout;
    consentRow->setAlignment(Qt::AlignTop);
    auto* toggles = new QVBoxLayout;
    toggles->setSpacing(6);
    // In the body size and ink, as every other switch of a settings window: smaller and grey,
    // a ticked switch read as a disabled one.
    usage_ = new QCheckBox(tr("Share usage statistics"), this);
    city_ = new QCheckBox(tr("Include approximate city"), this);
    for (QCheckBox* toggle : {usage_, city_}) {
        toggle->setFont(body);
        quarnoControlFocus(toggle, AppTheme::controlAccent(), 0);
        toggles->addWidget(toggle);
    }
    consentRow->addLayout(toggles);
    consentRow->addSpacing(8);
    consentRow->addStretch(1);
    info_ = new QToolButton(this);
    info_->setAutoRaise(true);
    info_->setAccessibleName(tr("About usage statistics and privacy"));
    info_->setToolTip(tr("Usage statistics and privacy"));
    quarnoControlFocus(info_, AppTheme::controlAccent(), 0);
    consentRow->addWidget(info_, 0, Qt::AlignTop);
    layout->addLayout(consentRow);

    // `clicked` is the user's own change; programmatic updates below never write.
    connect(usage_, &QCheckBox::clicked, &signals_, [this](bool on) { signals_.setEnabled(on); });
    connect(city_, &QCheckBox::clicked, &signals_, [this](bool on) { signals_.setLocationEnabled(on); });
    // Every footer on the same front end listens to these signals, so a change made in one reaches
    // the others. refresh uses setChecked, which does not emit clicked, so no write follows.
    connect(&signals_, &QuarnoSignals::enabledChanged, this, &SupportSettingsFooter::refresh);
    connect(&signals_, &QuarnoSignals::locationEnabledChanged, this, &SupportSettingsFooter::refresh);
    connect(info_, &QToolButton::clicked, this, &SupportSettingsFooter::showPrivacyDetails);

    // Both calls use widgets created above: applyColors needs info_, and refresh needs the two
    // switches.
    applyColors();
    refresh();
}

QUrl SupportSettingsFooter::privacyPolicyUrl(const BundleInfo& bundle) {
    const QString text = bundle.string(privacyPolicyKey).value_or(QString());
    if (!text.startsWith(QLatin1StringView("https://"))) return {};
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return {};
    return url;
}

QList<QPushButton*> SupportSettingsFooter::feedbackButtons() const { return {sendFeedback_, reportBug_}; }

bool SupportSettingsFooter::privacyDetailsShown() const { return popover_ && popover_->isVisible(); }

// The city switch depends on the usage switch. With usage off it is disabled but still shows its
// stored value; with the front end not configured both are disabled.
void SupportSettingsFooter::refresh() {
    const bool configured = signals_.configured();
    usage_->setChecked(signals_.enabled());
    city_->setChecked(signals_.locationEnabled());
    usage_->setEnabled(configured);
    city_->setEnabled(configured && signals_.enabled());
}

void SupportSettingsFooter::showPrivacyDetails() {
    // Created on first use and then kept, so later calls only place it again. As a child of the
    // footer it is deleted with it.
    if (!popover_) popover_ = new PrivacyDetailsPopover(privacyUrl_, this);
    popover_->popUp(*info_);
}

void SupportSettingsFooter::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The icon is a pixmap with its colour baked in, so it has to be drawn again when the palette
    // changes.
    if (event->type() == QEvent::PaletteChange) applyColors();
}

void SupportSettingsFooter::applyColors() { paintInfoIcon(); }

void SupportSettingsFooter::paintInfoIcon() {
    // The info glyph in the secondary text colour, drawn for the current appearance.
    const int side = 16;
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels but drawn in logical ones: at a ratio of 2 it holds 32
    // by 32 pixels, while the coordinates below still run from 0 to 16.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = palette().color(QPalette::PlaceholderText);
    painter.setPen(QPen(color, 1.3));
    // Inset by 1.5 on each side, so the 1.3 wide outline is not cut off at the pixmap's edge.
    painter.drawEllipse(QRectF(1.5, 1.5, side - 3, side - 3));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QPointF(side / 2.0, 4.9), 1.0, 1.0);
    painter.drawRoundedRect(QRectF(side / 2.0 - 0.8, 6.9, 1.6, 5.2), 0.6, 0.6);
    // Painting has to end before the pixmap is copied into the icon.
    painter.end();
    info_->setIcon(QIcon(pixmap));
    info_->setIconSize(QSize(side, side));
}

} // namespace quarno
