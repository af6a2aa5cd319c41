#include "stats.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace analysis {

namespace {

std::int64_t checkedMul(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        throw std::overflow_error("fraction out of range");
    return r;
}

std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        throw std::overflow_error("fraction out of range");
    return r;
}

} // namespace

double chiSquareUpper(double x, double df)
{
    return boost::math::cdf(boost::math::complement(boost::math::chi_squared(df), std::max(x, 0.0)));
}

double normalTwoSided(double z)
{
    return 2 * boost::math::cdf(boost::math::complement(boost::math::normal(), std::fabs(z)));
}

double twoSidedZ(double confidence)
{
    return boost::math::quantile(boost::math::complement(boost::math::normal(), (1 - confidence) / 2));
}

double chiSquareEqual(std::span<const std::int64_t> counts)
{
    if (counts.empty())
        return 0;
    const double total = static_cast<double>(std::accumulate(counts.begin(), counts.end(), std::int64_t{0}));
    const double expected = total / static_cast<double>(counts.size());
    if (expected <= 0)
        return 0;
    double sum = 0;
    for (std::int64_t count : counts) {
        const double d = static_cast<double>(count) - expected;
        sum += d * d / expected;
    }
    return sum;
}

Interval wilsonInterval(std::int64_t successes, std::int64_t trials, double confidence)
{
    if (trials <= 0)
        return {0, 1};
    const double z = twoSidedZ(confidence);
    const double n = static_cast<double>(trials);
    const double p = static_cast<double>(successes) / n;
    const double z2n = z * z / n;
    const double centre = (p + z2n / 2) / (1 + z2n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2n / (4 * n)) / (1 + z2n);
    // At no successes (or all) the bound is exactly 0 (or 1); rounding must not lift it.
    return {successes == 0 ? 0.0 : std::max(0.0, centre - half), successes == trials ? 1.0 : std::min(1.0, centre + half)};
}

Fraction::Fraction(std::int64_t numerator, std::int64_t denominator)
    : num(numerator)
    , den(denominator)
{
    if (den == 0)
        throw std::domain_error("fraction with a zero denominator");
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const std::int64_t g = std::gcd(num, den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
}

std::string Fraction::toString() const
{
    return den == 1 ? std::to_string(num) : std::to_string(num) + "/" + std::to_string(den);
}

Fraction operator+(Fraction a, Fraction b)
{
    const std::int64_t g = std::gcd(a.den, b.den);
    const std::int64_t l = checkedMul(a.den / g, b.den);
    return {checkedAdd(checkedMul(a.num, l / a.den), checkedMul(b.num, l / b.den)), l};
}

Fraction operator-(Fraction a, Fraction b)
{
    return a + Fraction(-b.num, b.den);
}

Fraction operator*(Fraction a, Fraction b)
{
    // Cross-cancel first so that products stay small.
    const std::int64_t g1 = std::gcd(a.num, b.den);
    const std::int64_t g2 = std::gcd(b.num, a.den);
    const std::int64_t d1 = g1 == 0 ? 1 : g1;
    const std::int64_t d2 = g2 == 0 ? 1 : g2;
    return {checkedMul(a.num / d1, b.num / d2), checkedMul(a.den / d2, b.den / d1)};
}

Fraction operator/(Fraction a, Fraction b)
{
    return a * Fraction(b.den, b.num);
}

} // namespace analysis
