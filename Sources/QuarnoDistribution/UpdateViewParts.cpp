/*
 * Builds the small labels and buttons that update views share, and ties three buttons to
 * AppUpdates. connectButtons only wires the clicks; refreshButtons copies the current state once,
 * so a view has to call it again whenever that state changes.
 */
#include "QuarnoDistribution/UpdateViewParts.h"

#include "QuarnoDistribution/AppUpdates.h"
#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/QuarnoControlFocus.h"

#include <QLabel>
#include <QPushButton>

namespace quarno::UpdateViewParts {

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text shows markup characters as they are; the label's default would guess and might
    // render them as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    // Scales the label's own font instead of setting a fixed size: 10 pt becomes 8.5 pt.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLabel* sectionTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPushButton* button(const QString& title, QWidget* parent) {
    auto* control = new QPushButton(title, parent);
    quarnoControlFocus(control, AppTheme::controlAccent(), 5);
    return control;
}

void connectButtons(AppUpdates& updates, QPushButton* check, QPushButton* closeSessions, QPushButton* work) {
    // Call this once for a set of buttons: connecting again would run each action twice per click.
    QObject::connect(check, &QPushButton::clicked, &updates, &AppUpdates::check);
    QObject::connect(closeSessions, &QPushButton::clicked, &updates, &AppUpdates::closeSessionsAndInstallUpdate);
    QObject::connect(work, &QPushButton::clicked, &updates, &AppUpdates::resolvePendingWork);
}

void refreshButtons(const AppUpdates& updates, QPushButton* check, QPushButton* closeSessions, QPushButton* work) {
    check->setEnabled(updates.available() && updates.canCheck());
    closeSessions->setVisible(updates.canCloseSessionsForUpdate());
    const auto title = updates.pendingWorkActionTitle();
    work->setVisible(title.has_value());
    // An absent title leaves the old text on the button, which is hidden by then.
    if (title) work->setText(*title);
}

} // namespace quarno::UpdateViewParts
