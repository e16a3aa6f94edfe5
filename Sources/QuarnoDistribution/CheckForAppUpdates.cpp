/*
 * Lays out a row of update buttons and keeps them matched to AppUpdates. Clicks are passed to
 * `updates_`, and its changed() signal leads back to refresh(). `updates_` is held by reference
 * and must outlive the widget.
 */
#include "QuarnoDistribution/CheckForAppUpdates.h"

#include "QuarnoDistribution/AppUpdates.h"
#include "QuarnoDistribution/UpdateViewParts.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace quarno {

CheckForAppUpdates::CheckForAppUpdates(AppUpdates& updates, bool busy, QWidget* parent)
    : QWidget(parent), updates_(updates), busy_(busy) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    check_ = UpdateViewParts::button(AppUpdates::checkTitle(), this);
    settings_ = UpdateViewParts::button(AppUpdates::preferencesTitle(), this);
    closeSessions_ = UpdateViewParts::button(AppUpdates::closeSessionsTitle(), this);
    work_ = UpdateViewParts::button(QString(), this);
    for (QPushButton* button : {check_, settings_, closeSessions_, work_}) layout->addWidget(button);
    layout->addStretch(1);
    // The settings button is wired here because the shared helpers handle the other three; it is
    // left out of refresh() too, as it does not depend on update state.
    connect(settings_, &QPushButton::clicked, &updates_, &AppUpdates::showPreferences);
    UpdateViewParts::connectButtons(updates_, check_, closeSessions_, work_);
    connect(&updates_, &AppUpdates::changed, this, &CheckForAppUpdates::refresh);
    // Sets the first state, since changed() is emitted for later changes alone.
    refresh();
}

void CheckForAppUpdates::refresh() { UpdateViewParts::refreshButtons(updates_, check_, closeSessions_, work_); }

} // namespace quarno
