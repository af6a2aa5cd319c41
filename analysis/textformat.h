#pragma once

// Numbers and text written for people: grouped digits, percentages, columns padded as a
// terminal shows them. Our own rather than libfmt's: it would replace only these few lines
// (std::format is not in GCC 12), and its digit grouping needs a locale facet of our own.

#include <cstdint>
#include <string>

namespace analysis {

// 10077696 -> "10,077,696".
std::string grouped(std::int64_t n);
// Text padded with spaces to `width` characters as a terminal shows them (UTF-8 aware:
// "Kč" is two characters, not three bytes), on the right or, for numbers, on the left.
std::string padRight(const std::string &text, int width);
std::string padLeft(const std::string &text, int width);
// 0.131572 -> "13.1572 %".
std::string percent(double share, int decimals = 4);
// The C standard's formats (%zu too), checked as such on Windows as well, where the build
// takes MinGW's standard printf.
std::string format(const char *pattern, ...) __attribute__((format(gnu_printf, 1, 2)));

} // namespace analysis
