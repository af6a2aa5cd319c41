#pragma once

// The distributions the audit and the PAR tool judge their figures by (from Boost.Math),
// and exact fractions for the figures that have them. Plain C++, no toolkit.

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace analysis {

// P(X >= x) for X chi-square distributed with `df` degrees of freedom, accurate in the far
// tail, where the p-values of broken generators live.
double chiSquareUpper(double x, double df);

// P(|Z| >= |z|) for a standard normal Z.
double normalTwoSided(double z);
// The z a two-sided interval of this confidence (e.g. 0.99) reaches out to.
double twoSidedZ(double confidence);

// Pearson's statistic for counts that should all be equal.
double chiSquareEqual(std::span<const std::int64_t> counts);

struct Interval
{
    double low = 0;
    double high = 0;

    bool contains(double x) const { return low <= x && x <= high; }
};

// Wilson's score interval for a proportion; stays inside [0, 1] and is sound for rare events.
Interval wilsonInterval(std::int64_t successes, std::int64_t trials, double confidence);

// The first index at which the running sum of `counts` reaches `wanted`; counts.size()
// when it never does. Quantiles of a histogram, exact or counted.
template <class Count>
std::size_t firstReaching(const std::vector<Count> &counts, double wanted)
{
    Count seen = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        seen += counts[i];
        if (static_cast<double>(seen) >= wanted)
            return i;
    }
    return counts.size();
}

// A count, a symbol or a cell number as an index into a standard container.
constexpr std::size_t at(std::int64_t i)
{
    return static_cast<std::size_t>(i);
}

// An exact fraction in lowest terms, of any size, so no figure can overflow.
using Fraction = boost::multiprecision::cpp_rational;
inline double value(const Fraction &f) { return f.convert_to<double>(); }

} // namespace analysis
