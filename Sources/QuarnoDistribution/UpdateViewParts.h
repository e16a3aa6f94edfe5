#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace quarno {
class AppUpdates;
}

namespace quarno::UpdateViewParts {

// Plain-text caption in the smaller font and the secondary colour.
QLabel* caption(const QString& text, QWidget* parent);
// A bold section title.
QLabel* sectionTitle(const QString& text, QWidget* parent);
// A button with the family's control focus.
QPushButton* button(const QString& title, QWidget* parent);

// The check button and the two buttons that let a held installation go ahead: wired to
// `updates`, and their state taken from it by `refreshButtons`.
void connectButtons(AppUpdates& updates, QPushButton* check, QPushButton* closeSessions, QPushButton* work);
void refreshButtons(const AppUpdates& updates, QPushButton* check, QPushButton* closeSessions, QPushButton* work);

} // namespace quarno::UpdateViewParts
