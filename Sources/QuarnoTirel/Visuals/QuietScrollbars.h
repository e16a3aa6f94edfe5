#pragma once

class QAbstractScrollArea;

namespace quarno::QuietScrollbars {

// Gives a scroll area thin scroll bars that lie over the content and fade out when idle.
// Applying it twice changes nothing more.
void apply(QAbstractScrollArea& area);

} // namespace quarno::QuietScrollbars
