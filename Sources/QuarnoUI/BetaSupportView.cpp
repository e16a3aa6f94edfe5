/*
 * Builds the feedback form and takes a report from the typed text to the service or the clipboard.
 * The report type is held by the front end rather than the form: a click writes it there, and the
 * change signal brings it back to the buttons and the prompt. Edits and changes of sending_ go
 * through refresh, which derives the counter, the button text and what is enabled. A send ends in
 * finishSending, which clears the editor only after a confirmed delivery. Colours are worked out
 * from the palette and set again when it changes.
 */
#include "QuarnoUI/BetaSupportView.h"

#include "QuarnoTelemetry/QuarnoSignals.h"
#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/QuarnoControlFocus.h"
#include "QuarnoUI/TextStyle.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QEvent>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quarno {

namespace {

// Plain text format keeps names and other passed-in text from being read as markup.
QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent, bool secondary = false) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    // A palette role instead of a fixed colour, so secondary labels follow a palette change
    // without applyColors touching them.
    if (secondary) label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QPushButton* segment(const QString& title, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setCheckable(true);
    quarnoControlFocus(button, AppTheme::controlAccent(), 0);
    return button;
}

} // namespace

// The app details are read once here, so the text the user can unfold and the text that copy()
// appends are the same string.
BetaSupportView::BetaSupportView(QuarnoSignals& frontEnd, const QString& appName, QWidget* parent)
    : QWidget(parent), signals_(frontEnd), appName_(appName), metadata_(frontEnd.reviewedMetadata()) {
    const QFont body = font();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 22, 22, 22);
    layout->setSpacing(14);

    layout->addWidget(plainLabel(appName_, TextStyle::title3(body), this));

    auto* typeRow = new QHBoxLayout;
    typeRow->setSpacing(8);
    auto* typeLabel = plainLabel(tr("Report type"), body, this);
    typeLabel->setWordWrap(false);
    typeRow->addWidget(typeLabel);
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    feedbackChoice_ = segment(tr("Feedback"), this);
    bugChoice_ = segment(tr("Bug report"), this);
    reportType_ = new QButtonGroup(this);
    // Exclusive, so checking one segment unchecks the other; showReportType relies on this and
    // only ever checks.
    reportType_->setExclusive(true);
    reportType_->addButton(feedbackChoice_);
    reportType_->addButton(bugChoice_);
    segments->addWidget(feedbackChoice_);
    segments->addWidget(bugChoice_);
    typeRow->addLayout(segments);
    typeRow->addStretch(1);
    feedbackChoice_->setAccessibleName(tr("Report type: Feedback"));
    bugChoice_->setAccessibleName(tr("Report type: Bug report"));
    layout->addLayout(typeRow);

    // Starts empty, as does the counter below; showReportType and refresh fill them at the end of
    // the constructor.
    prompt_ = plainLabel(QString(), TextStyle::callout(body), this, true);
    layout->addWidget(prompt_);

    editor_ = new QPlainTextEdit(this);
    editor_->setFont(body);
    editor_->setFixedHeight(160);
    editor_->setAccessibleName(tr("Your message"));
    layout->addWidget(editor_);

    counter_ = plainLabel(QString(), TextStyle::caption(body), this, true);
    layout->addWidget(counter_);

    auto* detailsBox = new QVBoxLayout;
    detailsBox->setSpacing(0);
    detailsToggle_ = new QToolButton(this);
    detailsToggle_->setText(tr("App details included"));
    detailsToggle_->setFont(TextStyle::sized(body, 12));
    detailsToggle_->setAutoRaise(true);
    detailsToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    detailsToggle_->setArrowType(Qt::RightArrow);
    quarnoControlFocus(detailsToggle_, AppTheme::controlAccent(), 0);
    detailsBox->addWidget(detailsToggle_, 0, Qt::AlignLeft);
    details_ = plainLabel(metadata_, TextStyle::monospacedCaption(body), this);
    details_->setWordWrap(false);
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    details_->setContentsMargins(0, 6, 0, 0);
    details_->setVisible(false);
    detailsBox->addWidget(details_);
    layout->addLayout(detailsBox);
    connect(detailsToggle_, &QToolButton::clicked, this, [this] {
        // isVisibleTo asks whether the details would show if the form did, so the toggle goes by
        // their own state even while the window is hidden.
        const bool open = !details_->isVisibleTo(this);
        detailsToggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        details_->setVisible(open);
    });

    layout->addWidget(plainLabel(
        tr("Only your message and app details are sent. No screenshots, logs or usage identifier are attached."),
        TextStyle::sized(body, 12), this, true));

    auto* buttons = new QHBoxLayout;
    copy_ = new QPushButton(tr("Copy report"), this);
    send_ = new QPushButton(this);
    send_->setDefault(true);
    quarnoControlFocus(copy_, AppTheme::controlAccent(), 0);
    quarnoControlFocus(send_, AppTheme::controlAccent(), 0);
    buttons->addWidget(copy_);
    buttons->addStretch(1);
    buttons->addWidget(send_);
    layout->addLayout(buttons);

    notConfigured_ = plainLabel(notConfiguredText(), TextStyle::caption(body), this);
    notConfigured_->setVisible(!signals_.configured());
    layout->addWidget(notConfigured_);

    resultLabel_ = plainLabel(QString(), TextStyle::caption(body), this);
    resultLabel_->setVisible(false);
    layout->addWidget(resultLabel_);
    layout->addStretch(1);

    // buttonClicked fires for clicks but not for setChecked, so showReportType can check a button
    // without writing the type back and starting a loop.
    connect(reportType_, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* button) { signals_.setFeedbackIsBug(button == bugChoice_); });
    connect(&signals_, &QuarnoSignals::feedbackIsBugChanged, this, &BetaSupportView::showReportType);
    connect(editor_, &QPlainTextEdit::textChanged, this, &BetaSupportView::refresh);
    connect(send_, &QPushButton::clicked, this, &BetaSupportView::send);
    connect(copy_, &QPushButton::clicked, this, &BetaSupportView::copy);

    // These three calls need all the widgets above to exist. With the editor still empty, the last
    // one leaves the counter at "0/2000 characters" and the send button disabled.
    applyColors();
    showReportType();
    refresh();
}

bool BetaSupportView::canSend(const QString& message, bool sending, bool configured) {
    // Trimming serves only the blank test, while the length is that of the raw text: 1999 letters
    // and two trailing spaces make 2001 and are refused. A character outside the basic plane, such
    // as most emoji, counts as two.
    return !sending && configured && !message.trimmed().isEmpty() && message.size() <= messageLimit;
}

QString BetaSupportView::counterText(const QString& message) {
    //: %1 the characters typed so far
    return tr("%1/2000 characters").arg(message.size());
}

QString BetaSupportView::message() const { return editor_->toPlainText(); }

void BetaSupportView::setMessage(const QString& message) { editor_->setPlainText(message); }

// The check is repeated here because this is a public slot that can be called without the button,
// whose enabled state would otherwise be the only guard against a second send.
void BetaSupportView::send() {
    if (!canSend(message(), sending_, signals_.configured())) return;
    // Set before refresh, which then locks the editor and the type buttons. The user can't type
    // while the report is on its way, so the clear() after delivery doesn't discard newer typing.
    sending_ = true;
    refresh();
    // The watcher is a child of the form, so destroying the form in mid-send also drops the
    // handler.
    auto* watcher = new QFutureWatcher<bool>(this);
    // Connected before setFuture, so that a future which is already finished is still reported.
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
        const QFuture<bool> future = watcher->future();
        // Deleted later, not at once, because this runs inside the watcher's own signal.
        watcher->deleteLater();
        // result() is read only when a result exists; a cancelled future or one that ended without
        // a value counts as not delivered.
        finishSending(!future.isCanceled() && future.resultCount() > 0 && future.result());
    });
    // The client trims the text itself; it gets exactly what the user sees.
    watcher->setFuture(signals_.feedback(message(), signals_.feedbackIsBug()));
}

void BetaSupportView::finishSending(bool delivered) {
    // Reset before clear(), whose textChanged signal runs refresh and should already see the send
    // as over.
    sending_ = false;
    if (delivered) editor_->clear();
    setResult(delivered ? sentText() : failedText());
    // Needed for the failed case, where the text stays as it was and no textChanged signal comes
    // to unlock the form.
    refresh();
}

// Works without a configured service, during a send and beyond the length limit, since canSend
// isn't consulted. The message "Hi" gives "Hi", an empty line, then the app details.
void BetaSupportView::copy() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(message() + QStringLiteral("\n\n") + metadata_);
    setResult(copiedText());
}

// The one place that changes result_, which keeps the label, its accessible name and the signal in
// step. The signal goes out even when the same text is set twice, as with two copies in a row.
void BetaSupportView::setResult(const QString& result) {
    result_ = result;
    resultLabel_->setText(result_);
    resultLabel_->setAccessibleName(result_);
    resultLabel_->setVisible(!result_.isEmpty());
    emit resultChanged(result_);
}

// Runs at construction and on each feedbackIsBugChanged, so a type set from outside the form, such
// as by a menu item, shows here too.
void BetaSupportView::showReportType() {
    const bool bug = signals_.feedbackIsBug();
    (bug ? bugChoice_ : feedbackChoice_)->setChecked(true);
    // After setChecked, because the tint is chosen from the checked state and both buttons may
    // have just changed.
    tintChoices();
    prompt_->setText(bug ? tr("What happened, and what did you expect?") : tr("What would make this app better?"));
}

// Recomputes everything from the text, sending_ and the service state instead of adjusting the old
// state, so it can be called at any time and in any number.
void BetaSupportView::refresh() {
    feedbackChoice_->setEnabled(!sending_);
    bugChoice_->setEnabled(!sending_);
    editor_->setEnabled(!sending_);
    const QString text = message();
    counter_->setText(counterText(text));
    send_->setText(sending_ ? tr("Sending…") : tr("Send report"));
    send_->setEnabled(canSend(text, sending_, signals_.configured()));
}

void BetaSupportView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Light and dark values are resolved into fixed colours when applied, so a new palette needs a
    // new pass.
    if (event->type() == QEvent::PaletteChange) applyColors();
}

namespace {

// The prominent look: the accent as the button face, white text; disabled stays plain.
QPalette accentPalette(const QPalette& base, const QColor& accent) {
    QPalette palette = base;
    // The disabled group is left out, so a button that can't be pressed keeps the base colours.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Button, accent);
        palette.setColor(group, QPalette::ButtonText, Qt::white);
    }
    return palette;
}

} // namespace

void BetaSupportView::tintChoices() {
    const QColor accent = AppTheme::controlAccent().resolved(*this);
    // Each palette starts from the form's own, not from the button's current one; otherwise a
    // segment that lost its check would keep the accent.
    for (QAbstractButton* choice : {feedbackChoice_, bugChoice_})
        choice->setPalette(choice->isChecked() ? accentPalette(palette(), accent) : palette());
}

// Touches only child widgets, never the form's own palette, so the changeEvent that calls it isn't
// set off again.
void BetaSupportView::applyColors() {
    const QColor accent = AppTheme::controlAccent().resolved(*this);
    send_->setPalette(accentPalette(palette(), accent));
    tintChoices();
    QColor border = palette().color(QPalette::PlaceholderText);
    border.setAlphaF(0.2f);
    // The default name() drops the alpha. HexArgb puts it first: 0.2 becomes 33 in hex, as in
    // "#33rrggbb".
    editor_->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 4px; }")
                               .arg(border.name(QColor::HexArgb)));
}

} // namespace quarno
