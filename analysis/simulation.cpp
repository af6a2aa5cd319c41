#include "simulation.h"

#include "spindriver.h"
#include "winlines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>

namespace analysis {

using namespace game;

namespace {

std::size_t at(std::int64_t i) { return static_cast<std::size_t>(i); }

void addTo(std::vector<std::int64_t> &into, const std::vector<std::int64_t> &from)
{
    if (into.size() < from.size())
        into.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        into[i] += from[i];
}

// The mean and the second and fourth central moments of a histogram.
struct Moments
{
    double n = 0, mean = 0, m2 = 0, m4 = 0;

    explicit Moments(const std::vector<std::pair<double, double>> &histogram) // value, count
    {
        for (const auto &[value, count] : histogram) {
            n += count;
            mean += value * count;
        }
        mean /= n;
        for (const auto &[value, count] : histogram) {
            const double d2 = (value - mean) * (value - mean);
            m2 += d2 * count;
            m4 += d2 * d2 * count;
        }
        m2 /= n;
        m4 /= n;
    }

    Interval meanInterval(double z) const
    {
        const double half = z * std::sqrt(m2 / n);
        return {mean - half, mean + half};
    }
    // The sample variance is close to normal with variance (m4 - m2^2) / n.
    Interval deviationInterval(double z) const
    {
        const double half = z * std::sqrt(std::max(0.0, m4 - m2 * m2) / n);
        return {std::sqrt(std::max(0.0, m2 - half)), std::sqrt(m2 + half)};
    }
};

} // namespace

void SpinTally::add(const SpinTally &other)
{
    spins += other.spins;
    for (const auto &[win, n] : other.wins)
        wins[win] += n;
    addTo(linesWon, other.linesWon);
    for (std::size_t s = 0; s < symbolSpins.size(); ++s)
        symbolSpins[s] += other.symbolSpins[s];
}

SpinTally simulateSpins(Bet bet, std::int64_t spins, const SourceFactory &sources, const RunOptions &options)
{
    SpinTally total;
    total.bet = bet;
    std::mutex mutex;
    total.threads = runChunks(chunkCount(spins), spins, options, [&](std::int64_t chunk, const std::function<void(std::int64_t)> &done) {
        const auto source = sources(chunk);
        SlotMachine machine(*source);
        machine.newGame();
        SpinTally tally;
        tally.bet = bet;
        tally.linesWon.assign(WinLines.size() + 1, 0);
        const auto &grid = machine.state().Grid;
        const std::int64_t n = itemsInChunk(chunk, spins);
        for (std::int64_t i = 0; i < n; ++i) {
            topUpCredit(machine);
            machine.checkBet(bet);
            const SpinOutcome outcome = playSpin(machine);
            ++tally.wins[outcome.win];
            ++tally.linesWon[at(outcome.lines)];
            // Which symbols won is read off the reels as they stopped.
            std::array<bool, SymbolCount> shown{};
            for (const WinLineInfo &line : WinLines) {
                if (plays(bet, line) && wins(grid, line))
                    shown[at(grid[at(line.cells[0])] - 1)] = true;
            }
            for (std::size_t s = 0; s < shown.size(); ++s)
                tally.symbolSpins[s] += shown[s] ? 1 : 0;
        }
        tally.spins = n;
        done(n);
        const std::lock_guard lock(mutex);
        total.add(tally);
    });
    return total;
}

std::vector<Comparison> compare(const ExactPar &exact, const SpinTally &tally, double confidence)
{
    std::vector<Comparison> out;
    const double n = static_cast<double>(tally.spins);
    const double z = twoSidedZ(confidence);
    const auto share = [&](std::string key, std::string label, std::int64_t count, Fraction truth) {
        out.push_back({std::move(key), std::move(label), static_cast<double>(count) / n, value(truth),
                       wilsonInterval(count, tally.spins, confidence), true});
    };

    std::vector<std::pair<double, double>> histogram;
    for (const auto &[win, count] : tally.wins)
        histogram.emplace_back(win, static_cast<double>(count));
    const Moments moments(histogram);
    const double stake = exact.stake;
    const Interval mean = moments.meanInterval(z);
    out.push_back({"rtp", "return to player", moments.mean / stake, value(exact.returnToPlayer()),
                   {mean.low / stake, mean.high / stake}, true});

    const auto noWin = tally.wins.find(0);
    share("hit_frequency", "hit frequency", tally.spins - (noWin == tally.wins.end() ? 0 : noWin->second), exact.hitFrequency());

    // With one line the count of winning lines says no more than the hit frequency.
    for (std::size_t k = 1; exact.lines > 1 && k < exact.linesWon.size(); ++k) {
        share("lines_won_" + std::to_string(k), std::to_string(k) + (k == 1 ? " winning line" : " winning lines"),
              k < tally.linesWon.size() ? tally.linesWon[k] : 0, exact.probability(exact.linesWon[k]));
    }
    for (std::size_t s = 0; s < exact.combinations.size(); ++s) {
        const SymbolCombination &c = exact.combinations[s];
        std::string name = symbolName(c.symbol);
        std::string key = "spins_with_" + name;
        for (char &ch : key)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        share(key, "a line of 3 " + name, tally.symbolSpins[s], exact.probability(c.spins));
    }

    out.push_back({"sd", "standard deviation of the win", std::sqrt(moments.m2), exact.standardDeviation(),
                   moments.deviationInterval(z), false});
    return out;
}

std::vector<Comparison> compare(const ExactSessions &exact, const SessionTally &tally, double confidence)
{
    const double z = twoSidedZ(confidence);
    std::vector<std::pair<double, double>> histogram;
    for (std::size_t spins = 0; spins < tally.gamesBySpins.size(); ++spins)
        histogram.emplace_back(static_cast<double>(spins), static_cast<double>(tally.gamesBySpins[spins]));
    const Moments moments(histogram);
    // The games' standard deviation is the sample's (n - 1), as reported before intervals came in.
    const double sd = tally.spinsDeviation(), meanHalf = z * sd / std::sqrt(moments.n);
    std::vector<Comparison> out{
        {"mean_spins", "mean spins until lost", moments.mean, exact.meanSpins(),
         {moments.mean - meanHalf, moments.mean + meanHalf}, false},
        {"sd_spins", "standard deviation", sd, exact.spinsDeviation(), moments.deviationInterval(z), false},
    };
    // A quantile's interval runs between the games whose ranks a binomial count of games
    // below it reaches at this confidence, whatever the distribution.
    const double n = static_cast<double>(tally.games);
    for (const SessionQuantile &q : SessionQuantiles) {
        const double centre = n * q.share, half = z * std::sqrt(n * q.share * (1 - q.share));
        const auto rank = [&](double r) { return std::clamp<std::int64_t>(static_cast<std::int64_t>(r), 1, tally.games); };
        out.push_back({q.key, q.label, static_cast<double>(tally.spinsQuantile(q.share)),
                       static_cast<double>(exact.spinsQuantile(q.share)),
                       {static_cast<double>(tally.spinsAtRank(rank(std::floor(centre - half)))),
                        static_cast<double>(tally.spinsAtRank(rank(std::ceil(centre + half) + 1)))},
                       false});
    }
    out.push_back({"reach_" + std::to_string(GoalCredit), "reach " + std::to_string(GoalCredit) + " Kč before losing",
                   static_cast<double>(tally.reachedGoal) / n, exact.reachGoal,
                   wilsonInterval(tally.reachedGoal, tally.games, confidence), true});
    return out;
}

void SessionTally::add(const SessionTally &other)
{
    games += other.games;
    addTo(gamesBySpins, other.gamesBySpins);
    reachedGoal += other.reachedGoal;
}

double SessionTally::meanSpins() const
{
    double sum = 0;
    for (std::size_t spins = 0; spins < gamesBySpins.size(); ++spins)
        sum += static_cast<double>(spins) * static_cast<double>(gamesBySpins[spins]);
    return sum / static_cast<double>(games);
}

double SessionTally::spinsDeviation() const
{
    const double mean = meanSpins();
    double sum = 0;
    for (std::size_t spins = 0; spins < gamesBySpins.size(); ++spins) {
        const double d = static_cast<double>(spins) - mean;
        sum += d * d * static_cast<double>(gamesBySpins[spins]);
    }
    return games > 1 ? std::sqrt(sum / static_cast<double>(games - 1)) : 0;
}

std::int64_t SessionTally::spinsQuantile(double share) const
{
    const double wanted = share * static_cast<double>(games);
    std::int64_t seen = 0;
    for (std::size_t spins = 0; spins < gamesBySpins.size(); ++spins) {
        seen += gamesBySpins[spins];
        if (seen > 0 && static_cast<double>(seen) >= wanted)
            return static_cast<std::int64_t>(spins);
    }
    return longest();
}

std::int64_t SessionTally::spinsAtRank(std::int64_t k) const
{
    std::int64_t seen = 0;
    for (std::size_t spins = 0; spins < gamesBySpins.size(); ++spins) {
        seen += gamesBySpins[spins];
        if (seen >= k)
            return static_cast<std::int64_t>(spins);
    }
    return longest();
}

std::int64_t SessionTally::longest() const
{
    for (std::size_t spins = gamesBySpins.size(); spins-- > 0;) {
        if (gamesBySpins[spins] > 0)
            return static_cast<std::int64_t>(spins);
    }
    return 0;
}

SessionTally playSessions(Strategy strategy, std::int64_t games, const SourceFactory &sources, const RunOptions &options)
{
    SessionTally total;
    total.strategy = strategy;
    std::mutex mutex;
    total.threads = runChunks(chunkCount(games, GamesPerChunk), games, options,
              [&](std::int64_t chunk, const std::function<void(std::int64_t)> &done) {
        const auto source = sources(chunk);
        SlotMachine machine(*source);
        machine.newGame();
        const State &s = machine.state();
        SessionTally tally;
        tally.strategy = strategy;
        const std::int64_t n = itemsInChunk(chunk, games, GamesPerChunk);
        for (std::int64_t game = 0; game < n; ++game) {
            if (s.questionPending)
                machine.answerQuestion(true); // the player starts again from 250 Kč
            std::int64_t spins = 0;
            bool reached = false;
            while (!s.questionPending) {
                machine.checkBet(wantedBet(strategy, s.Credit)); // a disabled MAXI is not taken
                playSpin(machine);
                ++spins;
                reached = reached || s.Credit >= GoalCredit;
            }
            if (tally.gamesBySpins.size() <= at(spins))
                tally.gamesBySpins.resize(at(spins) + 1);
            ++tally.gamesBySpins[at(spins)];
            tally.reachedGoal += reached ? 1 : 0;
            ++tally.games;
            done(1);
        }
        const std::lock_guard lock(mutex);
        total.add(tally);
    });
    return total;
}

} // namespace analysis
