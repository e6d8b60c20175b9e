// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's two faces, the classic Windows desktop's: a narrow sans-serif for the controls
// and an italic serif for the circuit's lettering; where the desktop lacks them, the toolkit
// letters them in stand-ins. Hinting is chosen here too, not left to the desktop: full for the
// small sans text, crisp like the bitmap face it is, none for the large lettering.

#include "values.h"

#include <string>

inline const std::string SansFace = "MS Sans Serif";
inline const std::string SerifFace = "Times New Roman";

FontSpec SansFont(int pixelSize, bool bold = false, bool italic = false);

// Italic serif sized so that its capital letters and digits stand capitalHeight pixels high.
FontSpec LetteringFont(int capitalHeight);
