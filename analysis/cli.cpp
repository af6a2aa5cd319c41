/*
 * Turns command-line text into counts, draws a progress bar on a terminal, and formats numbers and
 * text for printing. parseWhole yields a value within its limit or nothing at all. ProgressBar
 * keeps the last percentage drawn and whether a bar is on screen; show() updates both and finish()
 * resets them. The text helpers keep no state, and percent() builds on format().
 */
#include "cli.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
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
    const std::size_t e = text.find_first_of("eE");
    std::optional<std::int64_t> n = digits(text.substr(0, e));
    if (n && e != std::string_view::npos) {
        const std::optional<std::int64_t> power = digits(text.substr(e + 1));
        if (!power)
            return std::nullopt;
        // Multiplying step by step lets the range be checked before each step, so the product
        // cannot overflow: with max 1000, "1e4" reaches 1000 after three steps and is refused at
        // the fourth, as 1000 > 100. A zero skips the loop, however large its power.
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
    m_drawn = false;
    m_last = -1;
}

std::string grouped(std::int64_t n)
{
    const std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out = n < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits is left: in 10077696, eight digits, before
        // index 2 and index 5.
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
    for (char c : text)
        width += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1; // continuation bytes add nothing
    return width;
}

std::string spaces(const std::string &text, int width)
{
    // A negative count cast to size_t would be enormous, hence the floor of 0; text wider than the
    // column comes back whole.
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
    va_list again;
    // The measuring pass uses up args, so the writing pass needs a copy taken beforehand.
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    // One byte more for the NUL that vsnprintf writes, which pop_back drops; if measuring fails,
    // the result is an empty string.
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), pattern, again);
    va_end(again);
    out.pop_back();
    return out;
}

} // namespace analysis
