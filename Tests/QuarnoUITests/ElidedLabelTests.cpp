/*
 * Puts an elided label and a button in one row, narrows the row until the text no longer fits,
 * then widens it again.
 */
#include "QuarnoUI/ElidedLabel.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <gtest/gtest.h>

namespace quarno {
namespace {

// A long name beside a button: the name gives way, the button keeps its text.
TEST(ElidedLabel, ALongTextEndsInAnEllipsisWithTheWholeTextAsTooltipAndTheButtonBesideKeepsItsWidth) {
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* label = new ElidedLabel;
    auto* button = new QPushButton(QStringLiteral("Choose Folder…"));
    layout->addWidget(label, 1);
    layout->addWidget(button);
    const QString name = QStringLiteral("/media/user/a very long folder name/<b>Backup</b> drive on web-01");
    label->setFullText(name);
    // The hint must describe the whole text, not the shortened one, or the layout could never give
    // the label its room back.
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(name)) << "asks for the whole text";

    row.resize(button->sizeHint().width() + 120, 40);
    row.show();
    // Applies the layout now instead of waiting for the event loop, so the sizes below are
    // current.
    layout->activate();
    EXPECT_GE(button->width(), button->sizeHint().width());
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
    // Qt tooltips treat text with tags as rich text; escaping keeps the <b> in the name visible as
    // typed.
    EXPECT_EQ(label->toolTip(), name.toHtmlEscaped());
    EXPECT_EQ(label->fullText(), name);

    row.resize(label->sizeHint().width() + button->sizeHint().width() + 60, 40);
    layout->activate();
    EXPECT_EQ(label->text(), name) << "room again: the whole text, no tooltip";
    EXPECT_TRUE(label->toolTip().isEmpty());
}

} // namespace
} // namespace quarno
