/*
 * Computes the tail probabilities, normal quantiles and intervals that measured figures are judged
 * by. Boost.Math supplies the distributions; wilsonInterval gets its z from twoSidedZ.
 */
#include "stats.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace analysis {

double chiSquareUpper(double x, double df)
{
    // The complement computes the upper tail directly; 1 - cdf would round to 0 far out. A
    // negative x is raised to 0, where the distribution starts.
    return boost::math::cdf(boost::math::complement(boost::math::chi_squared(df), std::max(x, 0.0)));
}

double normalTwoSided(double z)
{
    return 2 * boost::math::cdf(boost::math::complement(boost::math::normal(), std::fabs(z)));
}

double twoSidedZ(double confidence)
{
    // Half of the remaining chance lies in each tail: confidence 0.99 leaves 0.005 above z, about
    // 2.576.
    return boost::math::quantile(boost::math::complement(boost::math::normal(), (1 - confidence) / 2));
}

double chiSquareEqual(std::span<const std::int64_t> counts)
{
    if (counts.empty())
        return 0;
    const double total = static_cast<double>(std::accumulate(counts.begin(), counts.end(), std::int64_t{0}));
    const double expected = total / static_cast<double>(counts.size());
    // All counts zero would mean dividing by zero below. Otherwise {8, 12} expects 10 each and
    // gives 0.4 + 0.4 = 0.8.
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
    // Without trials nothing is known, so the interval is the whole range.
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

} // namespace analysis
