/*
 * Builds a fixed-width panel of explanatory text and places it under the widget it belongs to. The
 * constructor does all the layout once: title, wrapped paragraphs, an optional link button, then a
 * height worked out from the finished layout. After that popUp only moves and shows the panel, so
 * it can be called again on the same object.
 */
#include "QuarnoUI/PrivacyDetailsPopover.h"

#include "QuarnoUI/TextStyle.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarno {

namespace {

QStringList paragraphs() {
    return {
        PrivacyDetailsPopover::tr("Usage statistics and approximate city are enabled by default. Your choices are "
                                  "saved independently in each app and preserved across updates."),
        PrivacyDetailsPopover::tr("Usage includes feature names, app and system versions, architecture, memory "
                                  "class and a random installation identifier. No account, files, audio, text, "
                                  "clipboard or terminal content is collected. Turning it off clears pending "
                                  "events and resets the identifier."),
        PrivacyDetailsPopover::tr("City and country are estimated from the network connection, without GPS. "
                                  "Reports are sent only when you choose Send and do not include the installation "
                                  "identifier or city."),
    };
}

} // namespace

PrivacyDetailsPopover::PrivacyDetailsPopover(const QUrl& privacyPolicy, QWidget* parent, Qt::WindowFlags flags)
    : QFrame(parent, flags) {
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(width);
    const QFont body = TextStyle::sized(font(), 12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(10);

    auto* title = new QLabel(tr("Usage & privacy"), this);
    title->setTextFormat(Qt::PlainText);
    title->setFont(TextStyle::headline(font()));
    layout->addWidget(title);
    // Wrapped labels have no fixed height of their own; it follows from the width, which is why
    // the width is set before anything is measured.
    for (const QString& paragraph : paragraphs()) {
        auto* label = new QLabel(paragraph, this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFont(body);
        layout->addWidget(label);
    }
    if (privacyPolicy.isValid()) {
        auto* link = new QPushButton(tr("Privacy policy"), this);
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setFont(body);
        link->setStyleSheet(
            QStringLiteral("QPushButton { border: none; padding: 0; text-align: left; color: palette(link); }"));
        // The lambda keeps its own copy of the URL, since the constructor's reference is gone by
        // the time of a click.
        connect(link, &QPushButton::clicked, this, [privacyPolicy] { QDesktopServices::openUrl(privacyPolicy); });
        layout->addWidget(link, 0, Qt::AlignLeft);
    }
    // Must come after the last widget is added, because heightForWidth asks the layout as it
    // stands. Here width is the class constant 330, which hides QWidget::width().
    setFixedHeight(heightForWidth(width));
}

void PrivacyDetailsPopover::popUp(const QWidget& anchor) {
    // The bottom centre of the anchor in screen coordinates. With an anchor 20 wide whose left
    // edge is at 500, x is 510 and the panel starts at 510 - 165 = 345, 4 pixels below the anchor.
    const QPoint below = anchor.mapToGlobal(QPoint(anchor.width() / 2, anchor.height()));
    move(below.x() - width / 2, below.y() + 4);
    show();
}

} // namespace quarno
