/*
 * Makes a named push button that Enter never presses merely because it has the focus, since
 * auto-default is off.
 */
#include "platform/QtButtons.h"

#include <QPushButton>

namespace QtButtons {

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace QtButtons
