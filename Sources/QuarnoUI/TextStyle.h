#pragma once

#include <QFont>

namespace quarno::TextStyle {

// The family's text sizes, given in points of a 13-point body text and scaled to the
// desktop's own body font, so the proportions hold whatever size the desktop uses.
QFont sized(const QFont& body, double points, QFont::Weight weight = QFont::Normal);

QFont title3(const QFont& body);   // 15 points, semibold
QFont headline(const QFont& body); // 13 points, semibold
QFont callout(const QFont& body);  // 12 points
QFont caption(const QFont& body);  // 10 points
// Caption size in the desktop's fixed-pitch font.
QFont monospacedCaption(const QFont& body);

} // namespace quarno::TextStyle
