#pragma once

class QMenu;

namespace quarno {

class QuarnoSignals;

// The feedback group of the app's menu. Linux apps of this kind have no menu bar and so
// no Help menu: the group goes into whichever menu the app shows (the status menu),
// after that menu's own items.
namespace BetaSupportCommands {

// Appends a separator and the two feedback items; the items belong to the menu. The
// shared front end's items also make sure it has the feedback window.
void addTo(QMenu& menu);
void addTo(QMenu& menu, QuarnoSignals& frontEnd);

} // namespace BetaSupportCommands

} // namespace quarno
