// Icons of the desktop's theme drawn whole at the sizes lists and combo boxes draw icons,
// on a screen of any pixel ratio. A theme's icon whose pictures stop at a smaller size than
// a list asks for is drawn at half of that size at a ratio of 2, smaller than its neighbours
// and its caption shifted. An icon made here holds a pixmap of each of those sizes, in
// pixels for the screen's ratio, scaled where the theme draws it smaller.
#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace QtThemeIcon {

// The theme's icon of that name at the small and the list icon sizes of the widget's style,
// for the pixel ratio of its screen; a null icon when the theme has none.
QIcon whole(const QString &name, const QWidget &on);

} // namespace QtThemeIcon
