/*
 * Builds display text: grouped numbers, percentages, padded columns and printf-style strings. Both
 * paddings measure characters, not bytes, through spaces.
 */
#include "textformat.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace analysis {

std::string grouped(std::int64_t n)
{
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 becomes
        // 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

namespace {

int displayWidth(const std::string &text)
{
    int width = 0;
    // In UTF-8 "Kč" takes three bytes but two columns.
    for (char c : text)
        width += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1; // continuation bytes add nothing
    return width;
}

std::string spaces(const std::string &text, int width)
{
    // Text already wider than the column gets no padding and is not cut.
    return std::string(static_cast<std::size_t>(std::max(0, width - displayWidth(text))), ' ');
}

} // namespace

std::string padRight(const std::string &text, int width)
{
    return text + spaces(text, width);
}

std::string padLeft(const std::string &text, int width)
{
    return spaces(text, width) + text;
}

std::string percent(double share, int decimals)
{
    return format("%.*f %%", decimals, share * 100);
}

std::string format(const char *pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    // The measuring call uses up args, so the writing call needs its own copy.
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    // One extra byte holds the terminating zero, which pop_back removes; a failed measurement
    // gives an empty string.
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), pattern, again);
    va_end(again);
    out.pop_back();
    return out;
}

} // namespace analysis
