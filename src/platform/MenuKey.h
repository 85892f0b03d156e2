#pragma once

class QPoint;
class QWidget;

// The Menu key and Shift+F10 open the menu of the control that has the focus, as a right click
// on it does: the control gets a context-menu event from the keyboard, placed on its current row
// (a grid or list, the row brought into view first), at its text cursor, or in its middle. The
// window system's own event for the Menu key is left out, so that the menu opens once.
// Installed once for the whole program.
void InstallMenuKeyRule();

// Where a menu opened from the keyboard goes on the control, in the control's coordinates.
QPoint KeyboardMenuPoint(QWidget* control);
