// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A variable that the test's runner sets in its environment (the program to test, its variant):
// without it the test cannot start, which is a fault of how it was run, thrown as such.

#include <cstdlib>
#include <stdexcept>
#include <string>

inline std::string Required(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        throw std::runtime_error(std::string(name) + " is not set");
    return value;
}
