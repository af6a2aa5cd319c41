/*
 * Plays spins and whole games on the real rules and sets what they showed beside the exact
 * figures. simulateSpins and playSessions each give runMachines a lambda that plays n items on one
 * machine and counts them into a tally; the add methods merge two tallies. The two checks
 * functions then turn a tally into measured values with confidence intervals, using Moments for
 * means and deviations and wilsonInterval for shares, and the row functions put those checks into
 * a report.
 */
#include "simulation.h"

#include "spindriver.h"
#include "winlines.h"

#include <algorithm>
#include <cmath>

namespace analysis {

using namespace game;

namespace {

// Grows the target first, so histograms of different lengths can be merged: {1, 2} plus {0, 1, 4}
// gives {1, 3, 4}. A longer target keeps its tail.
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
    double n = 0, mean = 0, m2 = 0, m4 = 0, squares = 0; // squares: of the deviations, summed

    // Takes two passes because the deviations need the finished mean. The counts must sum to more
    // than zero, since everything is divided by n. For value 0 counted 3 times and 4 once: n = 4,
    // mean = 1, squares = 12, m2 = 3, m4 = 21.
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
        // Kept before the division by n, because sampleDeviation divides the same sum by n - 1.
        squares = m2;
        m2 /= n;
        m4 /= n;
    }

    double sampleDeviation() const { return n > 1 ? std::sqrt(squares / (n - 1)) : 0; }

    Interval meanInterval(double z) const
    {
        // m2 / n is the variance of the mean, so the interval reaches z standard errors to each
        // side.
        const double half = z * std::sqrt(m2 / n);
        return {mean - half, mean + half};
    }
    // The sample variance is close to normal with variance (m4 - m2^2) / n.
    Interval deviationInterval(double z) const
    {
        // The interval is built for the variance and its ends are then square-rooted, so it is not
        // symmetric about the deviation. The clamps keep rounding, or a wide half, from putting a
        // negative number under a root.
        const double half = z * std::sqrt(std::max(0.0, m4 - m2 * m2) / n);
        return {std::sqrt(std::max(0.0, m2 - half)), std::sqrt(m2 + half)};
    }
};

} // namespace

// Merges only the counts; bet and threads keep the values of the receiving tally.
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
    SpinTally blank;
    blank.bet = bet;
    // One slot more than there are lines, so that index 0 can count spins without a winning line
    // and the last index spins where every line wins.
    blank.linesWon.assign(WinLines.size() + 1, 0);
    const auto play = [bet](SlotMachine &machine, RandomSource &, std::int64_t n, SpinTally &tally, const Done &done) {
        // Bound once but read after every spin, so it depends on state() referring to the
        // machine's live state rather than to a copy.
        const SpinResult &result = machine.state().result;
        for (std::int64_t i = 0; i < n; ++i) {
            // Has to come before checkBet, so that the credit covers the stake when the bet is
            // chosen.
            topUpCredit(machine);
            machine.checkBet(bet);
            const SpinOutcome outcome = playSpin(machine);
            ++tally.wins[outcome.win];
            ++tally.linesWon[at(outcome.lines)];
            // Flags rather than counts: a spin with two winning lines of one symbol adds 1 to that
            // symbol's spins, not 2. Symbols are numbered from 1, hence the - 1.
            std::array<bool, SymbolCount> shown{};
            for (const LineWin &won : result.judged)
                shown[at(won.symbol - 1)] = true;
            for (std::size_t s = 0; s < shown.size(); ++s)
                tally.symbolSpins[s] += shown[s] ? 1 : 0;
        }
        tally.spins += n;
        done(n);
    };
    int threads = 0;
    SpinTally total = runMachines(spins, ChunkItems, sources, options, blank, play, threads);
    total.threads = threads;
    return total;
}

// The sheet and the tally must belong to the same bet; nothing here compares them. At least one
// spin is needed, because the shares are divided by tally.spins.
std::vector<Check> checks(const ExactPar &exact, const SpinTally &tally, double confidence)
{
    std::vector<Check> out;
    const double n = static_cast<double>(tally.spins);
    const double z = twoSidedZ(confidence);
    const auto share = [&](std::string key, std::string label, std::int64_t count, const Fraction &truth) {
        out.push_back({std::move(key), std::move(label), Unit::Share, static_cast<double>(count) / n, value(truth),
                       wilsonInterval(count, tally.spins, confidence)});
    };

    std::vector<std::pair<double, double>> histogram;
    for (const auto &[win, count] : tally.wins)
        histogram.emplace_back(win, static_cast<double>(count));
    const Moments moments(histogram);
    // Dividing by the stake turns Kč won per spin into the return to player, and the interval ends
    // scale the same way: a mean win of 4.75 Kč on a 5 Kč stake is 0.95.
    const double stake = exact.stake;
    const Interval mean = moments.meanInterval(z);
    out.push_back({Rtp.key, Rtp.label, Unit::Share, moments.mean / stake, value(exact.returnToPlayer()),
                   {mean.low / stake, mean.high / stake}});

    // Looked up with find because the map has no entry for 0 when every spin won; all spins then
    // count as hits.
    const auto noWin = tally.wins.find(0);
    share(HitFrequency.key, HitFrequency.label, tally.spins - (noWin == tally.wins.end() ? 0 : noWin->second),
          exact.hitFrequency());

    // With one line the count of winning lines says no more than the hit frequency.
    for (std::size_t k = 1; exact.lines > 1 && k < exact.linesWon.size(); ++k) {
        share(linesWonKey(k), linesWonLabel(k), k < tally.linesWon.size() ? tally.linesWon[k] : 0,
              exact.probability(exact.linesWon[k]));
    }
    // symbolSpins is indexed by symbol number - 1, so exact.combinations must list the symbols in
    // that same order, or counts would be set beside another symbol's chance.
    for (std::size_t s = 0; s < exact.combinations.size(); ++s) {
        const PaytableRow &symbol = paytableRow(exact.combinations[s].symbol);
        share("spins_with_" + std::string(symbol.stem), "a line of 3 " + std::string(symbol.english),
              tally.symbolSpins[s], exact.probability(exact.combinations[s].spins));
    }
    // Uses the deviation divided by n, the same m2 that deviationInterval is centred on.
    out.push_back({Deviation.key, Deviation.label, Unit::Kc, std::sqrt(moments.m2), exact.standardDeviation(),
                   moments.deviationInterval(z)});
    return out;
}

Rows simulationRows(const ExactPar &exact, const SpinTally &tally)
{
    Rows rows;
    RowMaker sim(rows, "simulation", betName(tally.bet));
    sim.played("spins", "spins played", tally.spins);
    for (const Check &check : checks(exact, tally, ReportConfidence))
        sim.checked(check);
    return rows;
}

std::vector<Check> checks(const ExactSessions &exact, const SessionTally &tally, double confidence)
{
    std::vector<Check> out;
    const double z = twoSidedZ(confidence);
    // The index of gamesBySpins is the value itself, the length of a game, and the entry is its
    // weight. Lengths that no game had weigh nothing.
    std::vector<std::pair<double, double>> histogram;
    for (std::size_t spins = 0; spins < tally.gamesBySpins.size(); ++spins)
        histogram.emplace_back(static_cast<double>(spins), static_cast<double>(tally.gamesBySpins[spins]));
    const Moments moments(histogram);
    const double sd = moments.sampleDeviation(), meanHalf = z * sd / std::sqrt(moments.n);
    out.push_back({MeanSpins.key, MeanSpins.label, Unit::Count, moments.mean, exact.mean,
                   {moments.mean - meanHalf, moments.mean + meanHalf}});
    out.push_back({SpinsDeviation.key, SpinsDeviation.label, Unit::Count, sd, exact.deviation, moments.deviationInterval(z)});
    // A quantile's interval runs between the games whose ranks a binomial count of games
    // below it reaches at this confidence, whatever the distribution.
    const double n = static_cast<double>(tally.games);
    for (const SessionQuantile &q : SessionQuantiles) {
        // For 1000 games, share 0.1 and z = 2.576, centre is 100 and half about 24.4, so the
        // interval runs from the 75th to the 126th shortest game.
        const double centre = n * q.share, half = z * std::sqrt(n * q.share * (1 - q.share));
        // Near the ends the ranks could fall outside the games played, so they are clamped to
        // 1..games. This needs at least one game.
        const auto rank = [&](double r) { return std::clamp<std::int64_t>(static_cast<std::int64_t>(r), 1, tally.games); };
        out.push_back({q.key, q.label, Unit::Count, static_cast<double>(tally.spinsQuantile(q.share)),
                       static_cast<double>(exact.spinsQuantile(q.share)),
                       {static_cast<double>(tally.spinsAtRank(rank(std::floor(centre - half)))),
                        static_cast<double>(tally.spinsAtRank(rank(std::ceil(centre + half) + 1)))}});
    }
    out.push_back({goalKey(), goalLabel(), Unit::Share, static_cast<double>(tally.reachedGoal) / n, exact.reachGoal,
                   wilsonInterval(tally.reachedGoal, tally.games, confidence)});
    return out;
}

Rows sessionsRows(const ExactSessions &exact, const SessionTally &tally)
{
    Rows rows;
    RowMaker sessions(rows, "sessions", strategyInfo(tally.strategy).key);
    sessions.played("games", "games played", tally.games);
    for (const Check &check : checks(exact, tally, ReportConfidence))
        sessions.checked(check);
    // Reported as a plain played figure, since ExactSessions has no longest game to check it
    // against.
    sessions.played("longest", "longest game", tally.longest());
    return rows;
}

void SessionTally::add(const SessionTally &other)
{
    games += other.games;
    addTo(gamesBySpins, other.gamesBySpins);
    reachedGoal += other.reachedGoal;
}

std::int64_t SessionTally::spinsQuantile(double share) const
{
    // Rounds the rank up so that at least the share is covered: half of 5 games is the 3rd
    // shortest. A share of 0 still asks for rank 1.
    return spinsAtRank(std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(share * static_cast<double>(games)))));
}

std::int64_t SessionTally::spinsAtRank(std::int64_t k) const
{
    // With gamesBySpins {0, 2, 0, 3}, rank 2 gives 1 spin and rank 3 gives 3. A rank beyond the
    // number of games makes firstReaching return the size, which is capped at the longest game.
    return std::min(static_cast<std::int64_t>(firstReaching(gamesBySpins, static_cast<double>(k))), longest());
}

std::int64_t SessionTally::longest() const
{
    // Searches from the end, passing over empty slots. The test comes before the decrement, so the
    // unsigned index never wraps inside the body; with no games the result is 0.
    for (std::size_t spins = gamesBySpins.size(); spins-- > 0;) {
        if (gamesBySpins[spins] > 0)
            return static_cast<std::int64_t>(spins);
    }
    return 0;
}

SessionTally playSessions(Strategy strategy, std::int64_t games, const SourceFactory &sources, const RunOptions &options)
{
    SessionTally blank;
    blank.strategy = strategy;
    const auto play = [strategy](SlotMachine &machine, RandomSource &, std::int64_t n, SessionTally &tally, const Done &done) {
        const State &s = machine.state();
        for (std::int64_t game = 0; game < n; ++game) {
            // One machine plays the whole chunk, and each game ends with the question pending. It
            // is answered here, before the next game, since the loop below would otherwise play no
            // spin.
            if (s.questionPending)
                machine.answerQuestion(true); // the player starts again from 250 Kč
            std::int64_t spins = 0;
            bool reached = false;
            while (!s.questionPending) {
                // Chosen anew for every spin, because the strategy may depend on the credit and
                // the game may have changed whether MAXI is enabled.
                machine.checkBet(wantedBet(strategy, s.Credit)); // a disabled MAXI is not taken
                playSpin(machine);
                ++spins;
                // Remembers that the goal was reached, as the credit has fallen again by the time
                // the game is lost.
                reached = reached || s.Credit >= GoalCredit;
            }
            if (tally.gamesBySpins.size() <= at(spins))
                tally.gamesBySpins.resize(at(spins) + 1);
            ++tally.gamesBySpins[at(spins)];
            tally.reachedGoal += reached ? 1 : 0;
            ++tally.games;
            // Reported game by game rather than once per chunk, as games differ greatly in length.
            done(1);
        }
    };
    int threads = 0;
    SessionTally total = runMachines(games, GamesPerChunk, sources, options, blank, play, threads);
    total.threads = threads;
    return total;
}

} // namespace analysis
