#pragma once

// What the command-line programs beside the game share: reading counts, a progress bar,
// and numbers written for people.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace analysis {

// A whole number from 0 to `max`, written as digits ("250000") or with a power of ten
// ("1e6"); nothing else, not even a sign. Anything above `max`, however written, is refused.
std::optional<std::int64_t> parseWhole(std::string_view text, std::int64_t max);

// A bar on standard error, drawn only when standard error is a terminal, so logs and
// pipes get none. finish() wipes it.
class ProgressBar
{
public:
    explicit ProgressBar(std::string label);
    ~ProgressBar();
    void show(double fraction);
    void finish();

private:
    std::string m_label;
    bool m_terminal;
    bool m_drawn = false;
    int m_last = -1;
};

// 10077696 -> "10,077,696".
std::string grouped(std::int64_t n);
// Text padded with spaces to `width` characters as a terminal shows them (UTF-8 aware:
// "Kč" is two characters, not three bytes), on the right or, for numbers, on the left.
std::string padRight(const std::string &text, int width);
std::string padLeft(const std::string &text, int width);
// 0.131572 -> "13.1572 %".
std::string percent(double share, int decimals = 4);
// printf-style formatting into a string.
std::string format(const char *pattern, ...) __attribute__((format(printf, 1, 2)));

} // namespace analysis
