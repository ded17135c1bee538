#pragma once
// Pictures of the windows' icons, drawn here rather than shipped as files.

#include <QPixmap>
#include <QStyle>

namespace platform {

// One of the window system's standard pictures, at the given size in pixels.
QPixmap standardPicture(QStyle::StandardPixmap which, QSize size);
// A flag of three vertical bands.
QPixmap tricolourFlag(const QColor& left, const QColor& middle, const QColor& right, QSize size);

} // namespace platform
