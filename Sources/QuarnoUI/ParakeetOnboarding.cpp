/*
 * Builds the welcome page that offers the speech model download or, when the model is installed, a
 * way to continue. The constructor creates every widget once; showContent then fills them from
 * content_ and shows or hides them, and setContent repeats that for each new state. applyColors
 * follows every content or palette change, because the symbol and the tints are stored as resolved
 * colours. The buttons only call the actions inside content_, so progress and errors come back
 * through setContent.
 */
#include "QuarnoUI/ParakeetOnboarding.h"

#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/AudioMenuBarLabel.h"
#include "QuarnoUI/KitSymbols.h"
#include "QuarnoUI/QuarnoControlFocus.h"
#include "QuarnoUI/TextStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarno {

namespace {

constexpr int symbolPoints = 44;
constexpr int maximumContentWidth = 540;
constexpr int padding = 40;

QLabel* textLabel(const QFont& font, QWidget* parent, bool secondary = false) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setWordWrap(true);
    // The vertical Minimum policy makes the size hint the lower limit, so the layout does not
    // squeeze wrapped lines.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    if (secondary) label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QPushButton* largeButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setMinimumHeight(32);
    button->setFont(TextStyle::sized(parent->font(), 13, QFont::Medium));
    quarnoControlFocus(button, AppTheme::controlAccent(), 6);
    return button;
}

} // namespace

QString ParakeetOnboarding::symbolName(const QString& product) {
    // Compares with the display name, so the product must be passed in that form; any other text
    // gets the microphone.
    return product == AudioMenuBarLabel::displayName(AudioMenuBarLabel::firstProduct()) ? QStringLiteral("waveform")
                                                                                        : QStringLiteral("mic.fill");
}

QString ParakeetOnboarding::title(const QString& product) { return tr("Welcome to Quarno %1").arg(product); }

QString ParakeetOnboarding::headline(bool installed) {
    return installed ? tr("Parakeet is already on this computer.") : tr("Set up private transcription.");
}

QString ParakeetOnboarding::explanation(bool installed) {
    // Both names go into one arg call, which replaces the two places in a single pass; a percent
    // sign in the first name cannot disturb the second.
    const QString first = AudioMenuBarLabel::displayName(AudioMenuBarLabel::firstProduct());
    const QString second = AudioMenuBarLabel::displayName(AudioMenuBarLabel::secondProduct());
    //: %1 and %2 the names of two speech apps
    if (installed)
        return tr("Quarno %1 and %2 share the same speech model. You can use it here without downloading another "
                  "copy.")
            .arg(first, second);
    //: %1 and %2 the names of two speech apps
    return tr("Download Parakeet once to turn speech into text on your computer. Quarno %1 and %2 will both use it. "
              "Audio stays on this computer.")
        .arg(first, second);
}

QString ParakeetOnboarding::progressText(const QString& message) {
    // Keeps the progress row from standing without words before the first message arrives.
    return message.isEmpty() ? tr("Preparing Parakeet…") : message;
}

QString ParakeetOnboarding::internetNote() {
    return tr(
        "Internet is needed for the initial download. You can explore the app first and set up transcription "
        "later.");
}

ParakeetOnboarding::ParakeetOnboarding(Content content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(padding, padding, padding, padding);
    auto* centring = new QHBoxLayout;
    outer->addStretch(1);
    outer->addLayout(centring);
    outer->addStretch(1);

    auto* column = new QWidget(this);
    column->setMaximumWidth(maximumContentWidth);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    centring->addStretch(1);
    // The large stretch gives the column nearly all the width until its maximum, and the side
    // stretches share the rest. In a window 1000 wide, 920 remain inside the padding; the column
    // takes 540 and about 190 are left on each side.
    centring->addWidget(column, 100);
    centring->addStretch(1);

    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(24);

    symbol_ = new QLabel(column);
    stack->addWidget(symbol_, 0, Qt::AlignLeft);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(10);
    QFont titleFont = TextStyle::sized(font(), 28, QFont::Medium);
    titleFont.setFamilies({QStringLiteral("serif")});
    // The style hint lets the font matching fall back to another serif face when the family name
    // finds nothing.
    titleFont.setStyleHint(QFont::Serif);
    title_ = textLabel(titleFont, column);
    headline_ = textLabel(TextStyle::sized(font(), 15, QFont::Medium), column);
    explanation_ = textLabel(font(), column, true);
    texts->addWidget(title_);
    texts->addWidget(headline_);
    texts->addWidget(explanation_);
    stack->addLayout(texts);

    progressRow_ = new QWidget(column);
    auto* progressLayout = new QHBoxLayout(progressRow_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->setSpacing(10);
    progress_ = new QProgressBar(progressRow_);
    // An empty range shows a busy bar; progress is told by the text beside it.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedSize(72, 8);
    progressText_ = textLabel(TextStyle::callout(font()), progressRow_);
    progressText_->setWordWrap(false);
    progressLayout->addWidget(progress_, 0, Qt::AlignVCenter);
    progressLayout->addWidget(progressText_, 1, Qt::AlignVCenter);
    stack->addWidget(progressRow_);

    error_ = textLabel(TextStyle::callout(font()), column);
    error_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    stack->addWidget(error_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    primary_ = largeButton(column);
    later_ = largeButton(column);
    later_->setText(tr("Set up later"));
    buttons->addWidget(primary_, 0, Qt::AlignVCenter);
    buttons->addWidget(later_, 0, Qt::AlignVCenter);
    buttons->addStretch(1);
    stack->addLayout(buttons);

    note_ = textLabel(TextStyle::caption(font()), column, true);
    note_->setText(internetNote());
    stack->addWidget(note_);

    connect(primary_, &QPushButton::clicked, this, [this] {
        // The action is chosen at the time of the click, so setContent can change what the button
        // does without a new connection. A missing action makes the click do nothing.
        const std::function<void()>& action = content_.installed ? content_.continueAction : content_.install;
        if (action) action();
    });
    connect(later_, &QPushButton::clicked, this, [this] {
        // Leaving without the model takes the same action as Continue does once it is installed.
        if (content_.continueAction) content_.continueAction();
    });

    // Comes last, because showContent and applyColors use the widgets created above.
    showContent();
}

void ParakeetOnboarding::setContent(Content content) {
    // Replaces the whole state, actions included; a caller that changes only the message must pass
    // the other values again.
    content_ = std::move(content);
    showContent();
}

void ParakeetOnboarding::showContent() {
    title_->setText(title(content_.product));
    headline_->setText(headline(content_.installed));
    explanation_->setText(explanation(content_.installed));
    progressRow_->setVisible(content_.busy);
    progressText_->setText(progressText(content_.message));
    // The error does not depend on busy or installed, so it can appear together with either.
    error_->setVisible(content_.error.has_value());
    error_->setText(content_.error.value_or(QString()));
    // Installed wins over an error: with both set the button says Continue, matching the action
    // its click handler picks.
    primary_->setText(content_.installed ? tr("Continue")
                      : content_.error   ? tr("Try download again")
                                         : tr("Download Parakeet"));
    primary_->setDefault(true);
    // Once the model is installed there is nothing to postpone or download, so this button and the
    // internet note disappear.
    later_->setVisible(!content_.installed);
    note_->setVisible(!content_.installed);
    // Both buttons are locked during the download, so it cannot be started twice from here.
    primary_->setEnabled(!content_.busy);
    later_->setEnabled(!content_.busy);
    // Large controls: room either side of the title.
    for (QPushButton* button : {primary_, later_})
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 40);
    // The symbol depends on the product and the tints on content_, so new content needs new
    // colours too.
    applyColors();
}

void ParakeetOnboarding::applyColors() {
    // Drawn at the screen's pixel ratio to stay sharp: 44 points become 88 pixels at ratio 2.
    symbol_->setPixmap(KitSymbols::pixmap(symbolName(content_.product), content_.accent.resolved(*this), symbolPoints,
                                          devicePixelRatioF()));
    QPalette tinted = palette();
    const QColor control = content_.controlAccent.resolved(*this);
    tinted.setColor(QPalette::Highlight, control);
    tinted.setColor(QPalette::Link, control);
    // Setting the palette sends a PaletteChange, which leads through changeEvent back into this
    // method. The comparison ends that loop, because the second round finds the tints already in
    // place.
    if (tinted != palette()) setPalette(tinted);

    QPalette warning = error_->palette();
    warning.setColor(QPalette::WindowText, AppTheme::warning().resolved(*this));
    error_->setPalette(warning);

    // The one prominent action: the control tint as its face, white text.
    QPalette prominent = palette();
    // The disabled group is left alone, so the button loses its prominent colours while busy.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        prominent.setColor(group, QPalette::Button, control);
        prominent.setColor(group, QPalette::ButtonText, Qt::white);
    }
    primary_->setPalette(prominent);
    // The canvas colour is read only in paintEvent, so a new one needs a repaint.
    update();
}

void ParakeetOnboarding::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills the whole widget with the canvas colour; the child widgets are painted on top
    // afterwards.
    painter.fillRect(rect(), content_.canvas.resolved(*this));
}

void ParakeetOnboarding::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A switch between light and dark arrives as a palette change, and colours resolved earlier
    // would otherwise stay as they were.
    if (event->type() == QEvent::PaletteChange) applyColors();
}

} // namespace quarno
