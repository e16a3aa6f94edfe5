#pragma once

class QWidget;

namespace quarno::QuarnoWindowChrome {

// Gives a titled top-level window the family's chrome: the canvas colour fills the whole
// window and follows the appearance. The window manager keeps drawing its title bar and
// controls (X11 offers no way to make them transparent over the content), and the title
// stays set for task bars and window switchers. Frameless windows, tool panels, popups and
// child widgets are left as they are. Applying it again changes nothing.
void apply(QWidget* window);

// Whether `apply` treats the widget as a titled window.
bool isTitled(const QWidget* window);
bool isApplied(const QWidget* window);

} // namespace quarno::QuarnoWindowChrome
