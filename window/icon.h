// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The programs' own icon, the same in all three: an AND gate with its wires in and out.
QIcon GateIcon();

// The icon drawn at one size, square.
QImage RenderGateIcon(int size);

// The same picture as a scalable SVG document, for the desktop's icon theme.
QString GateIconSvg();
