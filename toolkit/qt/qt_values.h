// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The toolkit's plain values as Qt's, and back.

#include "values.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQString(const QString& text)
{
    return text.toStdString();
}

inline QColor ToQColor(Color color)
{
    return QColor(color.Red, color.Green, color.Blue);
}

inline QPoint ToQPoint(Point point)
{
    return QPoint(point.X, point.Y);
}

inline QSize ToQSize(Size size)
{
    return QSize(size.Width, size.Height);
}

inline QRect ToQRect(const Rect& box)
{
    return QRect(box.Left, box.Top, box.Width, box.Height);
}

// The font in the face that stands in for the one asked for on this desktop (stand_in_faces.cpp),
// asking for no shaping: the window's fixed captions come out the same in Latin and Cyrillic
// without it, and shaping them costs every start. The edit boxes ask for shaping again.
QFont ToQFont(const FontSpec& font);
