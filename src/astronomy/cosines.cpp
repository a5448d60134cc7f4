#include "astronomy/cosines.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tavrel {
namespace {

constexpr double kInvPi = 0x1.45f306dc9c883p-2;
// π in three parts; the first two have 32 significant bits, so k times either is exact for
// |k| < 2^21.
constexpr double kPi1 = 0x1.921fb544p+1;
constexpr double kPi2 = 0x1.0b4611a6p-33;
constexpr double kPi3 = 0x1.3198a2e037073p-68;
// Adding 1.5 × 2^52 rounds to an integer held in the low bits of the mantissa.
constexpr double kRound = 0x1.8p52;

// 1 / n!
constexpr double InvFactorial(int n) {
    double f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return 1 / f;
}

// The Taylor coefficients of cos (first = 0) or sin / r (first = 1) as polynomials in r², the
// highest power first.
template <std::size_t N>
constexpr std::array<double, N> TaylorCoefficients(int first) {
    std::array<double, N> c{};
    for (std::size_t i = 0; i < N; ++i) {
        const int n = first + 2 * static_cast<int>(N - 1 - i);
        c[i] = (n / 2) % 2 ? -InvFactorial(n) : InvFactorial(n);
    }
    return c;
}

constexpr auto kCos = TaylorCoefficients<11>(0);
constexpr auto kSin = TaylorCoefficients<11>(1);

// Horner's scheme written out in full, so that the loops around it vectorise. It starts from
// the highest coefficient rather than from 0 × z + it, a step less in the chain of each cosine.
// The helpers are inlined by force: clang with the sanitizers otherwise calls them for every
// term, and the series then take three times as long in the sanitizer build.
template <std::size_t N, std::size_t... I>
[[gnu::always_inline]] inline double Horner(double z, const std::array<double, N>& c,
                                            std::index_sequence<I...>) {
    double p = c[0];
    ((p = p * z + c[I + 1]), ...);
    return p;
}

// x = kπ + r with |r| ≤ π/2; the result is r, and sign has the sign bit set for odd k, since
// both sin and cos change sign with each half turn.
[[gnu::always_inline]] inline double Reduce(double x, std::uint64_t& sign) {
    const double shifted = x * kInvPi + kRound;
    sign = std::bit_cast<std::uint64_t>(shifted) << 63;
    const double k = shifted - kRound;
    return ((x - k * kPi1) - k * kPi2) - k * kPi3;
}

[[gnu::always_inline]] inline double Signed(double v, std::uint64_t sign) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) ^ sign);
}

// Taylor polynomials on |r| ≤ π/2; the first term left out is below 2e-17 there.
[[gnu::always_inline]] inline double CosPoly(double r) {
    return Horner(r * r, kCos, std::make_index_sequence<kCos.size() - 1>());
}

[[gnu::always_inline]] inline double SinPoly(double r) {
    return Horner(r * r, kSin, std::make_index_sequence<kSin.size() - 1>()) * r;
}

}  // namespace

// On x86-64 the loops come in an AVX2 version too, chosen when the program loads: four lanes
// instead of two, and no fused multiply-add, so that the results stay the same to the bit.
// ThreadSanitizer is not ready when the choice is made and would crash there.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TAVREL_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define TAVREL_THREAD_SANITIZER 1
#endif
#if defined(__x86_64__) && !defined(TAVREL_THREAD_SANITIZER)
#define TAVREL_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TAVREL_VECTOR_CLONES
#endif

TAVREL_VECTOR_CLONES void Cosines(const double* x, double* c, int n) {
    for (int i = 0; i < n; ++i) {
        std::uint64_t sign;
        const double r = Reduce(x[i], sign);
        c[i] = Signed(CosPoly(r), sign);
    }
}

TAVREL_VECTOR_CLONES void Sines(const double* x, double* s, int n) {
    for (int i = 0; i < n; ++i) {
        std::uint64_t sign;
        const double r = Reduce(x[i], sign);
        s[i] = Signed(SinPoly(r), sign);
    }
}

TAVREL_VECTOR_CLONES void SinesCosines(const double* x, double* s, double* c, int n) {
    for (int i = 0; i < n; ++i) {
        std::uint64_t sign;
        const double r = Reduce(x[i], sign);
        s[i] = Signed(SinPoly(r), sign);
        c[i] = Signed(CosPoly(r), sign);
    }
}

}  // namespace tavrel
