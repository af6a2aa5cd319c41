#pragma once

// What the figures tool reads from its command line and shows while it works.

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

} // namespace analysis
