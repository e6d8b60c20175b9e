// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon.h"
#include "icon_pixels.h"

// Builds the icon from the compiled-in pixels, one pixmap for each entry; a row takes Size * 4
// bytes, four per pixel.
QIcon GateIcon()
{
    QIcon icon;
    for (const IconPixels& pixels : GateIconPixels())
        icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.Argb),
                                                 pixels.Size, pixels.Size, pixels.Size * 4,
                                                 QImage::Format_ARGB32_Premultiplied)));
    return icon;
}
