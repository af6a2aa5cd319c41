// hraci-automat-audit [SPINS]: plays SPINS MAXI spins (a million unless told) through the
// rules with the production random source on every core, and reports whether what the
// reels show looks like fair dice: every statistic with its p-value and a verdict at 99 %.
// Exit status: 0 the generator passes, 1 it fails, 2 the command line is wrong.

#include "cli.h"
#include "generatoraudit.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

using namespace analysis;

namespace {

constexpr const char *Program = "hraci-automat-audit";
constexpr std::int64_t DefaultSpins = 1'000'000;
constexpr std::int64_t MaxSpins = 1'000'000'000'000;
// Below this the 36 pairs of a line are expected too few times each for the chi-square
// approximation to be trusted.
constexpr std::int64_t MinSpins = 1'000;
constexpr double Confidence = 0.99;

void printHelp()
{
    std::printf("Usage: %s [SPINS]\n"
                "Plays SPINS MAXI spins (default 1e6) through the game's rules with the production\n"
                "random source on every core, and tests what the reels show: the symbol counts of each\n"
                "visible cell, the symbol pairs across reels on each line, and the correlation of the\n"
                "middle row from one spin to the next, each with its p-value, at 99 %% confidence.\n"
                "SPINS is a whole number from 1000 up, such as 250000 or 1e6.\n"
                "Exit status: 0 the generator passes, 1 it fails, 2 wrong command line.\n",
                Program);
}

std::string familyHeading(AuditFamily family)
{
    switch (family) {
    case AuditFamily::Cells: return "Symbol counts of each visible cell (chi-square, 5 df)";
    case AuditFamily::Pairs: return "Symbol pairs across reels on each line (chi-square, 35 df)";
    case AuditFamily::Serial: return "Serial correlation of the middle row, spin to spin (normal)";
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    std::optional<std::int64_t> spins;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        }
        std::string complaint;
        if (spins)
            complaint = format("unexpected argument '%s'", argv[i]);
        else if (arg.starts_with("--"))
            complaint = format("unknown option '%s'", argv[i]);
        else if (!(spins = parseCount(arg, MaxSpins)) || *spins < MinSpins)
            complaint = format("SPINS wants a whole number from 1000 to 1e12, not '%s'", argv[i]);
        if (!complaint.empty()) {
            std::fprintf(stderr, "%s: %s (see --help)\n", Program, complaint.c_str());
            return 2;
        }
    }

    ProgressBar bar("auditing");
    RunOptions options;
    options.progress = [&](double done) { bar.show(done); };
    const AuditResult result = auditGenerator(clockSources(), spins.value_or(DefaultSpins), options);
    bar.finish();

    const double perSpin = 1.0 / static_cast<double>(result.spins);
    std::printf("Hrací automat: generator audit\n"
                "%s MAXI spins through the rules with the production random source, %d threads\n"
                "%s reseeds (%.0f a spin), %s draws (%.0f a spin)\n"
                "A statistic passes at 99 %% when its p-value is at least 0.01.\n",
                grouped(result.spins).c_str(), result.threads, grouped(result.reseeds).c_str(),
                static_cast<double>(result.reseeds) * perSpin, grouped(result.draws).c_str(),
                static_cast<double>(result.draws) * perSpin);

    const double alpha = 1 - Confidence;
    int failed = 0;
    double smallest = 1;
    for (std::size_t i = 0; i < result.statistics.size(); ++i) {
        const AuditStatistic &s = result.statistics[i];
        if (i == 0 || result.statistics[i - 1].family != s.family)
            std::printf("\n%s\n", familyHeading(s.family).c_str());
        const bool pass = s.pValue >= alpha;
        failed += pass ? 0 : 1;
        smallest = std::min(smallest, s.pValue);
        const std::string figure = s.df > 0 ? format("chi2 = %9.2f", s.value)
                                            : format("r = %+.5f  z = %+6.2f", s.coefficient, s.value);
        std::printf("  %-46s %-26s p = %-10.4g %s\n", s.name.c_str(), figure.c_str(), s.pValue, pass ? "PASS" : "FAIL");
    }

    // Many statistics at 99 % each: about one in a hundred fails by chance alone, so the
    // verdict on the generator as a whole asks whether the smallest p-value is below
    // 0.01 divided by their number (Bonferroni).
    const auto count = static_cast<double>(result.statistics.size());
    const double bound = alpha / count;
    const bool pass = smallest >= bound;
    std::printf("\nSummary: %zu statistics; %zu pass, %d fail at 99 %% (%.2f failures expected by chance). "
                "Smallest p = %.3g, %s 0.01/%zu = %.2g (Bonferroni): the generator %s at 99 %%.\n",
                result.statistics.size(), result.statistics.size() - static_cast<std::size_t>(failed), failed,
                count * alpha, smallest, pass ? "not below" : "below", result.statistics.size(), bound,
                pass ? "PASSES" : "FAILS");
    return pass ? 0 : 1;
}
