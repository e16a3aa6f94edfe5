/*
 * Shows one module as a clickable card in one of two layouts chosen at construction. Each change
 * of the dashboard state runs refresh(), which asks the callback whether the details are open and
 * reads the current snapshot. A strip card then fits its headline and caption to a fixed width,
 * remembering the last texts to avoid measuring them again, while a compact card hands the drawing
 * of its figures to its body widget.
 */
#include "QuarnoTirel/Views/TirelSummaryCard.h"

#include "QuarnoTirel/Visuals/TirelAccessibleText.h"

#include "QuarnoTirel/Views/TirelCardAccessible.h"
#include "QuarnoTirel/Views/TirelCardBody.h"
#include "QuarnoTirel/Views/TirelCardRules.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelSwatch.h"
#include "QuarnoTirel/Views/TirelSymbols.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelCardSurface.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quarno {

namespace {

// The width of a strip card's texts inside its margins.
constexpr int stripRoom = TirelSummaryCard::stripWidth - 32;

// A strip card's title that is wider than its room shrinks to 11 pixels before it ends in
// "…", with the whole title as tooltip: longer languages name some modules in one long word.
TirelText* stripTitle(const QString& text, const DynamicColor& color, int room) {
    int pixels = 13;
    QFont font = TirelFonts::system(pixels, QFont::DemiBold);
    // Measured before shrinking, so a title reduced to 11 pixels still takes the height of a 13
    // pixel one.
    const int height = QFontMetrics(font).height();
    while (pixels > 11 && QFontMetrics(font).horizontalAdvance(text) > room) font.setPixelSize(--pixels);
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, room);
    auto* label = new TirelText(shown, color, font);
    label->setMinimumHeight(height); // the cards' rows stay level
    if (shown != text) label->setToolTip(text.toHtmlEscaped());
    return label;
}

} // namespace

// The base class is built before the members, so the surface is made from the parameters. The
// state is held by reference and must outlive the card.
TirelSummaryCard::TirelSummaryCard(TirelDashboardState& state, TirelModule module, Style style,
                                   std::function<bool()> isExpanded, std::function<void()> toggle, double opacity,
                                   QWidget* parent)
    : TirelActionButton(new TirelCardSurface(false, TirelPalette::color(module), style == Style::strip ? 1 : opacity),
                        std::move(toggle), parent),
      state_(state), module_(module), style_(style), isExpanded_(std::move(isExpanded)) {
    TirelCardAccessible::install();
    // The cast is unchecked and relies on content() returning the surface passed to the base class
    // above.
    surface_ = static_cast<TirelCardSurface*>(content());
    const DynamicColor& color = TirelPalette::color(module_);
    auto* stack = new QVBoxLayout(surface_);
    if (style_ == Style::strip) {
        stack->setContentsMargins(16, 16, 16, 16);
        stack->setSpacing(8);
        auto* titleRow = new QHBoxLayout;
        titleRow->setSpacing(6);
        constexpr int symbolSize = 13;
        constexpr int signSize = 10;
        titleRow->addWidget(new TirelSymbol(symbol(module_), color, symbolSize));
        // The title's room is 158 − 13 − 10 − 2 × 6 = 123 pixels: the strip's inner width less
        // both symbols and the two gaps.
        titleRow->addWidget(
            stripTitle(title(module_), color, stripRoom - symbolSize - signSize - 2 * titleRow->spacing()));
        titleRow->addStretch(1);
        sign_ = new TirelSymbol(QStringLiteral("plus"), TirelPalette::secondary(), signSize);
        titleRow->addWidget(sign_);
        stack->addLayout(titleRow);
        headline_ = new TirelText(QString(), TirelPalette::primary(), TirelFonts::system(25, QFont::Medium));
        headline_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        caption_ = new TirelText(QString(), TirelPalette::secondary(), TirelFonts::system(12));
        caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Both are elided to the card's room and start at its left: they may take all of it.
        for (TirelText* figure : {headline_, caption_}) {
            figure->setFigure(true);
            figure->setFigureWidth(stripRoom);
        }
        stack->addWidget(headline_, 0, Qt::AlignLeft);
        stack->addWidget(caption_, 0, Qt::AlignLeft);
        setFixedWidth(stripWidth);
        // The capsule is a child of the surface but in no layout, so eventFilter() has to place
        // it.
        capsule_ = new TirelSwatch(color, QSize(24, 3), 1.5, surface_);
        surface_->installEventFilter(this);
    } else {
        stack->setContentsMargins(10, 10, 10, 10);
        body_ = new TirelCardBody(state_, module_, isExpanded_);
        stack->addWidget(body_);
        setMinimumHeight(108);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    connect(&state_, &TirelDashboardState::changed, this, &TirelSummaryCard::refresh);
    refresh();
}

void TirelSummaryCard::setOpacity(double opacity) {
    if (style_ == Style::compact) surface_->setOpacity(opacity);
}

bool TirelSummaryCard::eventFilter(QObject* watched, QEvent* event) {
    // Keeps the capsule on the bottom edge, in line with the left margin: on a surface 100 high it
    // sits at y = 97. Compact cards have no capsule. The event still goes on to the base class.
    if (watched == surface_ && event->type() == QEvent::Resize && capsule_) capsule_->move(16, surface_->height() - 3);
    return TirelActionButton::eventFilter(watched, event);
}

// The full text, even when the card shows it shortened.
QString TirelSummaryCard::headline() const { return TirelCardRules::summaryValue(module_, state_.snapshot()); }

QString TirelSummaryCard::caption() const {
    return TirelCardRules::summaryCaption(module_, state_.snapshot(), TirelCardBody::localZoneLabel(module_));
}

// One line: the headline shrinks to 0.75 of its 25 points before it is cut with an ellipsis.
void TirelSummaryCard::fitHeadline(const QString& value) {
    // Compares the whole value, not the shown text, so a headline cut with an ellipsis is not
    // measured again either. An empty first value also ends here, with the label still empty.
    if (value == fitted_) return;
    fitted_ = value;
    const int room = stripRoom;
    int pixels = 25;
    QFont font = TirelFonts::system(pixels, QFont::Medium);
    // Most samples change only digits: every figure of a shape whose widest figure fits at
    // full size fits too, unmeasured.
    QString shape = value;
    // "12.5%" and "98.1%" both become "00.0%", while "100.0%" has a shape of its own and is
    // measured.
    for (QChar& c : shape)
        if (c.isDigit()) c = u'0';
    // The font check matters after a longer value has shrunk the headline: the remembered shape is
    // only valid at full size.
    if (shape == fittingShape_ && headline_->font() == font) {
        headline_->setTextIfChanged(value);
        return;
    }
    // Forgotten before measuring, so that a shape which turns out too wide is not taken as
    // fitting.
    fittingShape_.clear();
    int wide = QFontMetrics(font).horizontalAdvance(value);
    // Stops at 19, the smallest whole size not below 0.75 × 25 = 18.75.
    while (pixels > 19 && wide > room) {
        font.setPixelSize(--pixels);
        wide = QFontMetrics(font).horizontalAdvance(value);
    }
    if (font != headline_->font()) headline_->setFont(font);
    if (pixels == 25 && wide < room) {
        const QFontMetrics metrics(font);
        // Tests the widest figure of this shape, not just the current value, since later values of
        // the shape skip the measuring. A width equal to the room does not count as fitting, as in
        // the elision below.
        if (metrics.horizontalAdvance(TirelText::figureShape(value, metrics)) < room) fittingShape_ = shape;
    }
    // Well inside its room it is shown as it is; near the edge the elision decides.
    headline_->setTextIfChanged(wide < room ? value : QFontMetrics(font).elidedText(value, Qt::ElideRight, room));
}

void TirelSummaryCard::refresh() {
    // Without a callback the card counts as closed.
    const bool expanded = isExpanded_ && isExpanded_();
    surface_->setSelected(expanded);
    setSelected(expanded);
    const QString value = headline();
    //: A card's spoken name: the module title and its headline value, such as "CPU: 12.5%".
    TirelAccessibleText::setName(this, tr("%1: %2").arg(title(module_), value));
    if (style_ == Style::strip) {
        sign_->setName(expanded ? QStringLiteral("minus") : QStringLiteral("plus"));
        fitHeadline(value);
        const int room = stripRoom;
        const QString text = caption();
        // Holds the caption before elision; comparing with the label's text would see a change
        // each time the caption is cut.
        if (text != captioned_) {
            captioned_ = text;
            const QString shown = caption_->fontMetrics().elidedText(text, Qt::ElideRight, room);
            caption_->setTextIfChanged(shown);
            // The tooltip appears only when the caption is cut, and is cleared once it fits again.
            const QString tip = shown == text ? QString() : text.toHtmlEscaped();
            if (caption_->toolTip() != tip) caption_->setToolTip(tip);
        }
        capsule_->setVisible(expanded);
        hint_ = expanded ? tr("Close details") : tr("Append details");
    } else {
        body_->refresh();
        // Set in this branch alone, so it stays empty for strip cards.
        spokenValue_ =
            TirelCardRules::summaryAccessibility(module_, state_.snapshot(), TirelCardBody::localZoneLabel(module_));
        hint_ = expanded ? tr("Close details") : tr("Show details");
    }
    TirelAccessibleText::setDescription(this, hint_);
}

} // namespace quarno
