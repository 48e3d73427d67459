#pragma once
// Placing a window on the screen as the user sees it, with the frame that
// the window manager puts round it.
class QWidget;

// Moves the not yet shown top-level `window` so that, frame included, it
// stands centred on its screen's available area when it is first shown.
// Where no window manager frames windows, the window itself is centred.
void CentreOnScreen(QWidget* window);
