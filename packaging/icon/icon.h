// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The programs' own icon, the same in all three: an AND gate with its wires in and out. Drawn
// when the programs are built: into the window icon's pixels (write_icon_pixels) and the
// desktop's icon theme (write_icons).

#include <QImage>
#include <QString>

// The icon drawn at one size, square.
QImage RenderGateIcon(int size);

// The same picture as a scalable SVG document, for the desktop's icon theme.
QString GateIconSvg();
