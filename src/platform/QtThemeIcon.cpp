/*
 * Builds one icon from a theme icon, holding a pixmap for each of the style's small and list icon
 * sizes, each in device pixels for the widget's pixel ratio.
 */
#include "platform/QtThemeIcon.h"

#include <QPixmap>
#include <QStyle>
#include <QWidget>

namespace QtThemeIcon {

QIcon whole(const QString &name, const QWidget &on)
{
    const QIcon theme = QIcon::fromTheme(name);
    if (theme.isNull())
        return {};
    const qreal ratio = on.devicePixelRatioF();
    QIcon icon;
    for (const QStyle::PixelMetric metric : {QStyle::PM_SmallIconSize, QStyle::PM_ListViewIconSize}) {
        const int side = on.style()->pixelMetric(metric, nullptr, &on);
        const QSize pixels = (QSizeF(side, side) * ratio).toSize();
        QPixmap pixmap = theme.pixmap(QSize(side, side), ratio);
        // A theme that stops at a smaller size returns fewer pixels, so the pixmap is scaled up; a
        // 16 side at ratio 2 must be 32 by 32.
        if (pixmap.size() != pixels)
            pixmap = pixmap.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(ratio);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace QtThemeIcon
