// The push buttons of the windows: named for the tests and for finding them, and left out
// of Enter's reach unless a window makes one its default button.
#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace QtButtons {

// A push button with the caption on parent, its object name set, that Enter never presses
// by having the focus.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption);

} // namespace QtButtons
