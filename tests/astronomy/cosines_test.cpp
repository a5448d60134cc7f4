/*
 * Tests the batch Cosines, Sines and SinesCosines against std::cos and std::sin to within 4e-16.
 * Each function takes input and output arrays and a count. The arguments are twenty thousand
 * scrambled values, small and very large, plus multiples of π with small offsets. A count of zero
 * must write nothing.
 */
#include "astronomy/cosines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tavrel {
namespace {

// Arguments as the series make them: small ones and ones of up to 6e6 radians, both signs.
std::vector<double> Arguments() {
    std::vector<double> x;
    for (int i = 0; i < 20000; ++i) {
        // The fractional parts of i times an irrational step spread over [0, 1) without repeating.
        // Shifting by 0.5 and scaling gives odd i values in ±10 and even i values in ±6e6.
        const double scramble = std::fmod(i * 0.6180339887498949, 1.0);
        x.push_back((scramble - 0.5) * (i % 2 ? 20 : 1.2e7));
    }
    // Odd and even half turns and their edges.
    for (double k : {0.0, 1.0, 2.0, -1.0, 1e6, -1e6 - 1})
        for (double d : {0.0, 0.5, -0.5, 1e-9}) x.push_back((k + d) * M_PI);
    return x;
}

TEST(Cosines, AgreeWithTheLibraryWithin4e16) {
    const std::vector<double> x = Arguments();
    std::vector<double> c(x.size());
    Cosines(x.data(), c.data(), static_cast<int>(x.size()));
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(c[i], std::cos(x[i]), 4e-16) << x[i];
}

TEST(Sines, AgreeWithTheLibraryWithin4e16) {
    const std::vector<double> x = Arguments();
    std::vector<double> s(x.size());
    Sines(x.data(), s.data(), static_cast<int>(x.size()));
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(s[i], std::sin(x[i]), 4e-16) << x[i];
}

TEST(SinesCosines, AgreeWithTheLibraryWithin4e16) {
    const std::vector<double> x = Arguments();
    std::vector<double> s(x.size());
    std::vector<double> c(x.size());
    SinesCosines(x.data(), s.data(), c.data(), static_cast<int>(x.size()));
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_NEAR(s[i], std::sin(x[i]), 4e-16) << x[i];
        EXPECT_NEAR(c[i], std::cos(x[i]), 4e-16) << x[i];
    }
}

TEST(Cosines, TakesAnEmptyArray) {
    // With a count of zero and a null input, the output is never touched and keeps its 7.
    double c = 7;
    Cosines(nullptr, &c, 0);
    EXPECT_EQ(c, 7);
}

}  // namespace
}  // namespace tavrel
