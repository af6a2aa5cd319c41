// The soak: random play on the real window for a million events (or as many as asked),
// reporting events per second and resident memory early and at the end, so growth shows.
// A broken invariant stops it with the seed that replays the break.
// Usage: soak_window [EVENTS] [SEED]

#include "randomplay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// VmRSS and VmHWM of this process, in KiB.
std::pair<long, long> memory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    long rss = 0, peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').first().toLong();
            else if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return {rss, peak};
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long events = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const auto seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10))
                               : unsigned(std::chrono::system_clock::now().time_since_epoch().count());
    constexpr long WarmUp = 10'000;

    testing::RandomPlay play(seed);
    std::string broken = play.play(WarmUp);
    const auto [rssStart, peakStart] = memory();
    QElapsedTimer clock;
    clock.start();
    // In tenths, so a steady growth shows apart from a one-off rise.
    const long tenth = std::max(1L, (events - WarmUp) / 10);
    while (broken.empty() && play.events() < events) {
        broken = play.play(std::min(tenth, events - play.events()));
        std::printf("  %8ld events: resident %ld KiB, %ld windows so far\n", play.events(), memory().first, play.windows());
        std::fflush(stdout);
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const auto [rssEnd, peakEnd] = memory();

    std::printf("seed %u: %ld events, %ld spins, %ld questions, %ld windows\n", seed, play.events(), play.spins(),
                play.answers(), play.windows());
    std::printf("%.0f events/s after warm-up\n", double(play.events() - WarmUp) / seconds);
    std::printf("resident memory after %ld events: %ld KiB (peak %ld KiB); at the end: %ld KiB (peak %ld KiB)\n",
                WarmUp, rssStart, peakStart, rssEnd, peakEnd);
    if (!broken.empty()) {
        std::printf("BROKEN with seed %u at %s\n", seed, broken.c_str());
        return 1;
    }
    return 0;
}
