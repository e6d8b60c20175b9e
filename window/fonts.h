// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The faces the window asks for by name, so that every machine renders it alike whatever else
// fontconfig could offer: DejaVu Sans Condensed stands in for the narrow bitmap sans-serif the
// layout was measured with (its widths come within a few pixels), DejaVu Serif Italic letters
// the circuit. Hinting is chosen here too, not left to the desktop's fontconfig: full for the
// small sans text, crisp like the bitmap face it stands in for; none for the large lettering.
// Both ask for no shaping: they letter fixed captions.

#include <QFont>

inline const QString SansFace = QStringLiteral("DejaVu Sans Condensed");
inline const QString SerifFace = QStringLiteral("DejaVu Serif");

// DejaVu Serif Italic's capitals and digits stand 0.729 em high. Knowing it saves loading the
// face at a trial size at every start just to measure it; a test checks it against the face.
inline constexpr double SerifCapitalsPerEm = 0.729;

QFont SansFont(int pixelSize, bool bold = false, bool italic = false);

// Italic serif sized so that its capital letters and digits stand capitalHeight pixels high.
QFont LetteringFont(int capitalHeight);
