// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drill's plain values as Qt's: UTF-8 texts, colours and pixel boxes.

#include "variant.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <string_view>

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), text.size());
}

inline QColor ToQColor(Rgb rgb)
{
    return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

inline QRect ToQRect(const Box& box)
{
    return QRect(box.Left, box.Top, box.Width(), box.Height());
}
