// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window icon's pixels, drawn by packaging/icon's RenderGateIcon when the program is built
// and compiled in, so that no start of the program draws them again.

#include "values.h"

#include <span>

std::span<const IconImage> GateIconImages();
