#pragma once
// Vector comparison for tests: each axis within a tolerance, so a failure names the axis.
#include <gtest/gtest.h>

#include "platform/math/vec.h"

namespace testsupport {

inline void expectNear(pf::Vec3 a, pf::Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace testsupport
