/*
 * Builds the widgets and layouts the sections share, from plain stacks to process headers and rate
 * charts. Rows and columns go through one helper that wraps their widgets in a holder; holders and
 * single widgets are returned without a parent, so the caller has to place them in a layout.
 * Charts come in two steps: one function makes an empty chart with its titles and colours, the
 * other builds the content that later fills it.
 */
#include "QuarnoTirel/Sections/TirelSectionParts.h"

#include "QuarnoTirel/Sections/TirelProcessIcon.h"
#include "QuarnoTirel/Views/TirelSymbols.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPainter>

namespace quarno::TirelSectionParts {

namespace {

// The layout is installed on the holder before anything is added, so each widget becomes the
// holder's child at once and is deleted with it.
QWidget* box(QBoxLayout* layout, std::initializer_list<QWidget*> widgets, int spacing) {
    auto* holder = new QWidget;
    holder->setLayout(layout);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    return holder;
}

} // namespace

// Passing the owner to the constructor installs the layout on it, so the owner must not have a
// layout yet.
QVBoxLayout* stack(QWidget* owner, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QWidget* column(std::initializer_list<QWidget*> widgets, int spacing) { return box(new QVBoxLayout, widgets, spacing); }

QWidget* row(std::initializer_list<QWidget*> widgets, int spacing) { return box(new QHBoxLayout, widgets, spacing); }

namespace {

// A hairline in the primary ink, faint enough to separate blocks without boxing them.
class Divider : public QWidget {
public:
    // Only the height is fixed; the width comes from the layout around it.
    Divider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        // The colour is resolved against this widget at each paint instead of being stored, so a
        // repaint uses whatever applies then.
        QPainter(this).fillRect(rect(), TirelPalette::withOpacity(TirelPalette::primary().resolved(*this), 0.15));
    }
};

} // namespace

QWidget* divider() { return new Divider; }

TirelText* note(const QString& text) {
    auto* label = new TirelText(text, TirelPalette::secondary());
    label->setWordWrap(true);
    return label;
}

QWidget* symbolLabel(const QString& symbol, const QString& text, TirelText** textOut) {
    auto* label = new TirelText(text, TirelPalette::primary(), TirelFonts::system(13, QFont::DemiBold));
    // Ignored drops the text's width from the layout's sums, so a long name cannot widen the
    // column; the minimum of 40 keeps the label from shrinking to nothing.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(40);
    if (textOut) *textOut = label;
    auto* holder = row({new TirelSymbol(symbol, TirelPalette::primary(), 13), label}, 6);
    // The cast is valid because row builds its holder with a QHBoxLayout.
    static_cast<QBoxLayout*>(holder->layout())->setAlignment(Qt::AlignVCenter);
    return holder;
}

// The icon pointer is optional, but nameOut is written without a test and must not be null. The
// returned layout has no owner until the caller adds it to another one.
QHBoxLayout* processHeader(int pid, TirelText** nameOut, TirelProcessIcon** iconOut) {
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    auto* icon = new TirelProcessIcon(pid);
    line->addWidget(icon);
    if (iconOut) *iconOut = icon;
    auto* name = new TirelText(QString(), TirelPalette::primary(), TirelFonts::system(13, QFont::Medium));
    // One line: a long name is cut rather than widening the column.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(name);
    line->addStretch(1);
    *nameOut = name;
    return line;
}

// Uses the same colour pair as ratePair, so the first real content does not recolour the chart.
TirelRateHistory* rateChart(QString titleA, QString titleB, TirelRateHistory::Style style) {
    TirelRateHistory::Content content;
    content.titleA = std::move(titleA);
    content.titleB = std::move(titleB);
    content.colorA = TirelPalette::memory();
    content.colorB = TirelPalette::system();
    content.style = style;
    return new TirelRateHistory(std::move(content));
}

// Both series are read from the same window, whose domain goes with them. The current values are
// passed on as given, not taken from the end of a series, so the caller must keep them in step
// with the window.
TirelRateHistory::Content ratePair(const TirelHistoryWindow& window, QString titleA, QString titleB,
                                   const RateValue& first, const RateValue& second, std::optional<double> currentA,
                                   std::optional<double> currentB, TirelRateHistory::Style style) {
    TirelRateHistory::Content content;
    content.first = TirelHistorySeries::series(window, first);
    content.second = TirelHistorySeries::series(window, second);
    content.domain = window.domain();
    content.titleA = std::move(titleA);
    content.titleB = std::move(titleB);
    content.currentA = currentA;
    content.currentB = currentB;
    content.colorA = TirelPalette::memory();
    content.colorB = TirelPalette::system();
    content.style = style;
    return content;
}

} // namespace quarno::TirelSectionParts
