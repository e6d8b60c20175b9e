// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The screen's resolution, by which the whole layout is scaled, and the fonts of the face's
// font descriptions at it.

#include "values.h"

#include "windows_api.h"

// The screen's pixels per inch as the system gives them to a program that scales itself (the
// manifest says it does), read once: the layout and its fonts are scaled when they are made.
int ScreenDpi();

// Layout pixels, which are the screen's at 96 dpi, to pixels of a screen of dpi, and back.
int ToDevice(int pixels, int dpi);
int FromDevice(int devicePixels, int dpi);

// The font of the description at a screen's resolution, made once and kept for the life of the
// process. Unsmoothed, its letters are the glyphs' own pixels in the one colour; otherwise they
// are smoothed as the font's hinting asks (the desktop's own way for fully hinted text, greys
// for text true to its outlines).
enum class Smoothing { AsHinted, Never };
HFONT FontFor(const FontSpec& font, int dpi, Smoothing smoothing = Smoothing::AsHinted);

// How tall the font's lines are, as a label and an edit box measure them.
int TextHeight(HFONT font);
// The extent of a line of text in the font.
SIZE TextExtent(HFONT font, std::wstring_view text);
