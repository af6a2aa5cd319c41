/*
 * Reads whole-number arguments and draws a progress bar on standard error. The two halves share
 * nothing: parseWhole depends on its arguments alone, while ProgressBar remembers between calls
 * which percentage it last drew and whether the line needs wiping. cli.cpp defines the same names
 * in the same namespace, so a program can link only one of the two.
 */
#include "commandline.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <unistd.h>

namespace analysis {

std::optional<std::int64_t> parseWhole(std::string_view text, std::int64_t max)
{
    // Digits only (from_chars alone would take a sign); a value too large for 64 bits fails.
    const auto digits = [](std::string_view part) -> std::optional<std::int64_t> {
        if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        std::int64_t n = 0;
        if (std::from_chars(part.data(), part.data() + part.size(), n).ec != std::errc())
            return std::nullopt;
        return n;
    };
    // Without an exponent this is npos, and substr(0, npos) is the whole text. Both "e6" and "1e"
    // are refused, because digits does not accept an empty part.
    const std::size_t e = text.find_first_of("eE");
    std::optional<std::int64_t> n = digits(text.substr(0, e));
    if (n && e != std::string_view::npos) {
        const std::optional<std::int64_t> power = digits(text.substr(e + 1));
        if (!power)
            return std::nullopt;
        for (std::int64_t i = 0; i < *power && *n != 0; ++i) {
            if (*n > max / 10)
                return std::nullopt; // the next power of ten is out of range already
            *n *= 10;
        }
    }
    if (!n || *n > max)
        return std::nullopt;
    return n;
}

ProgressBar::ProgressBar(std::string label)
    : m_label(std::move(label))
    , m_terminal(isatty(STDERR_FILENO) == 1)
{
}

ProgressBar::~ProgressBar()
{
    finish();
}

void ProgressBar::show(double fraction)
{
    if (!m_terminal)
        return;
    constexpr int Width = 40;
    const int percent = static_cast<int>(fraction * 100);
    if (percent == m_last)
        return;
    m_last = percent;
    const int filled = static_cast<int>(fraction * Width);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(Width, '.');
    std::fprintf(stderr, "\r%s [%s] %3d %%", m_label.c_str(), bar.c_str(), percent);
    std::fflush(stderr);
    m_drawn = true;
}

void ProgressBar::finish()
{
    if (m_drawn)
        std::fputs("\r\033[K", stderr); // back to the line's start and clear it
    // With this cleared, the destructor's own finish() after an explicit one wipes nothing printed
    // since; resetting m_last lets a later show() draw even at the same percentage.
    m_drawn = false;
    m_last = -1;
}

} // namespace analysis
