#include "stats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <stdexcept>

namespace analysis {

namespace {

constexpr double Epsilon = 1e-15;
constexpr double Tiny = 1e-300;
constexpr int MaxIterations = 100000;

// exp(-x) x^a / Γ(a), the factor both expansions of the incomplete gamma share; taken in
// logarithms so that it underflows gracefully to zero instead of overflowing first.
double gammaPrefactor(double a, double x)
{
    return std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// P(a, x) by its power series; converges fast for x < a + 1.
double gammaPSeries(double a, double x)
{
    double term = 1 / a;
    double sum = term;
    for (int n = 1; n < MaxIterations; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * Epsilon)
            break;
    }
    return sum * gammaPrefactor(a, x);
}

// Q(a, x) by its continued fraction (modified Lentz); converges fast for x >= a + 1.
double gammaQFraction(double a, double x)
{
    double b = x + 1 - a;
    double c = 1 / Tiny;
    double d = 1 / b;
    double h = d;
    for (int i = 1; i < MaxIterations; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < Tiny)
            d = Tiny;
        c = b + an / c;
        if (std::fabs(c) < Tiny)
            c = Tiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < Epsilon)
            break;
    }
    return gammaPrefactor(a, x) * h;
}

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

double gammaQ(double a, double x)
{
    if (x <= 0)
        return 1;
    if (x < a + 1)
        return 1 - gammaPSeries(a, x);
    return gammaQFraction(a, x);
}

double chiSquareUpper(double x, double df)
{
    return gammaQ(df / 2, x / 2);
}

double normalCdf(double z)
{
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

double normalUpper(double z)
{
    return 0.5 * std::erfc(z / std::numbers::sqrt2);
}

double normalTwoSided(double z)
{
    return std::erfc(std::fabs(z) / std::numbers::sqrt2);
}

double normalQuantile(double p)
{
    if (!(p > 0 && p < 1))
        throw std::domain_error("normal quantile wants 0 < p < 1");
    // A rational first guess good to about 1e-9 over the whole range...
    static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02, -2.759285104469687e+02,
                                   1.383577518672690e+02, -3.066479806614716e+01, 2.506628277459239e+00};
    static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                                   6.680131188771972e+01, -1.328068155288572e+01};
    static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                                   -2.549732539343734e+00, 4.374664141464968e+00, 2.938163982698783e+00};
    static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                                   3.754408661907416e+00};
    constexpr double low = 0.02425;
    double z = 0;
    if (p < low) {
        const double q = std::sqrt(-2 * std::log(p));
        z = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5])
            / ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    } else if (p <= 1 - low) {
        const double q = p - 0.5;
        const double r = q * q;
        z = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q
            / (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
    } else {
        const double q = std::sqrt(-2 * std::log1p(-p));
        z = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5])
            / ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    // ...then one Halley step against the exact cdf brings it to full double precision.
    const double e = normalCdf(z) - p;
    const double u = e * std::sqrt(2 * std::numbers::pi) * std::exp(z * z / 2);
    return z - u / (1 + z * u / 2);
}

double twoSidedZ(double confidence)
{
    return normalQuantile(1 - (1 - confidence) / 2);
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
