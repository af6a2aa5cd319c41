#include "simulation.h"

#include "winlines.h"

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
    runChunks(chunkCount(spins), spins, options, [&](std::int64_t chunk, const std::function<void(std::int64_t)> &done) {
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
        out.push_back({std::move(key), std::move(label), static_cast<double>(count) / n, truth.value(),
                       wilsonInterval(count, tally.spins, confidence), true});
    };

    // Moments of the win about the simulated mean.
    double mean = 0;
    for (const auto &[win, count] : tally.wins)
        mean += win * static_cast<double>(count);
    mean /= n;
    double m2 = 0, m4 = 0;
    for (const auto &[win, count] : tally.wins) {
        const double d2 = (win - mean) * (win - mean);
        m2 += d2 * static_cast<double>(count);
        m4 += d2 * d2 * static_cast<double>(count);
    }
    m2 /= n;
    m4 /= n;

    const double stake = exact.stake;
    const double meanHalf = z * std::sqrt(m2 / n);
    out.push_back({"rtp", "return to player", mean / stake, exact.returnToPlayer().value(),
                   {(mean - meanHalf) / stake, (mean + meanHalf) / stake}, true});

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

    // The sample variance is close to normal with variance (m4 - m2^2) / n.
    const double varianceHalf = z * std::sqrt(std::max(0.0, m4 - m2 * m2) / n);
    out.push_back({"sd", "standard deviation of the win", std::sqrt(m2), exact.standardDeviation(),
                   {std::sqrt(std::max(0.0, m2 - varianceHalf)), std::sqrt(m2 + varianceHalf)}, false});
    return out;
}

const char *strategyName(Strategy strategy)
{
    switch (strategy) {
    case Strategy::AlwaysMini: return "always MINI";
    case Strategy::MaxiWhenEnabled: return "MAXI whenever enabled";
    case Strategy::MaxiFrom20: return "MAXI from 20 Kč, else MINI";
    }
    return "";
}

const char *strategyKey(Strategy strategy)
{
    switch (strategy) {
    case Strategy::AlwaysMini: return "always_mini";
    case Strategy::MaxiWhenEnabled: return "maxi_when_enabled";
    case Strategy::MaxiFrom20: return "maxi_from_20";
    }
    return "";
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
    runChunks(chunkCount(games, GamesPerChunk), games, options,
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
                // checkBet obeys the game: a disabled MAXI is not taken.
                switch (strategy) {
                case Strategy::AlwaysMini: machine.checkBet(Bet::Mini); break;
                case Strategy::MaxiWhenEnabled: machine.checkBet(Bet::Maxi); break;
                case Strategy::MaxiFrom20: machine.checkBet(s.Credit >= MaxiStake ? Bet::Maxi : Bet::Mini); break;
                }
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
