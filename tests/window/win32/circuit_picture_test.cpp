// SPDX-License-Identifier: GPL-3.0-or-later
#include "backend_harness.h"
#include "circuit_picture_cases.h"

#include <gtest/gtest.h>

// The circuit picture's shared cases, on the picture one control draws for them all.
class CircuitPictureTest : public testing::Test {
protected:
    static void SetUpTestSuite() { picture = new PictureHarness; }
    static void TearDownTestSuite()
    {
        delete picture;
        picture = nullptr;
    }

    static inline PictureHarness* picture = nullptr;
    const PictureHarness& harness = *picture;
};

#define CASE(name) SHARED_CASE(CircuitPictureTest, circuit_picture, name)
CIRCUIT_PICTURE_CASES(CASE)
#undef CASE
