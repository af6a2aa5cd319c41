#include "sessionchain.h"

#include "spindriver.h"

#include <cmath>
#include <stdexcept>

namespace analysis {

using namespace game;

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

Bet wantedBet(Strategy strategy, int credit)
{
    switch (strategy) {
    case Strategy::AlwaysMini: return Bet::Mini;
    case Strategy::MaxiWhenEnabled: return Bet::Maxi;
    case Strategy::MaxiFrom20: return credit >= MaxiStake ? Bet::Maxi : Bet::Mini;
    }
    return Bet::Mini;
}

namespace {

// Every stake and payout is a multiple of 5 Kč, and so is every credit from 250 Kč.
constexpr int CreditStep = 5;
constexpr int Levels = (CreditCap - CreditFloor) / CreditStep + 1;
constexpr int Lost = -1;
constexpr int OutOfRange = -2;

// A state: the credit at the play button and whether MAXI is enabled.
constexpr int stateOf(int credit, bool maxiEnabled)
{
    return (credit - CreditFloor) / CreditStep * 2 + (maxiEnabled ? 1 : 0);
}
constexpr int creditOf(int state) { return state / 2 * CreditStep + CreditFloor; }

// The chain never draws: every spin stops on a grid it is given.
class NoDraws final : public RandomSource
{
public:
    void Randomize() override {}
    int Random(int) override { throw std::logic_error("the session chain drew a symbol"); }
};

struct Step
{
    int to; // a state, Lost or OutOfRange
    double chance;
};

// Each state's steps, found by playing one spin of every win from that state.
std::vector<std::vector<Step>> steps(Strategy strategy, const std::vector<ExactPar> &par)
{
    NoDraws noDraws;
    SlotMachine machine(noDraws);
    std::vector<std::vector<Step>> out(static_cast<std::size_t>(Levels * 2));
    for (int state = 0; state < Levels * 2; ++state) {
        State ready;
        ready.Credit = creditOf(state);
        ready.RadioButton2Enabled = state % 2 == 1;
        ready.Grid = par.front().stops.begin()->second;
        machine.restore(ready);
        machine.checkBet(wantedBet(strategy, ready.Credit));
        const State chosen = machine.state();
        const ExactPar &sheet = par[chosen.checkedBet == Bet::Mini ? 0 : 1];
        for (const auto &[win, grid] : sheet.stops) {
            machine.restore(chosen);
            playSpinStoppingOn(machine, grid);
            const State &after = machine.state();
            int to = Lost;
            if (!after.questionPending) {
                to = after.Credit < CreditFloor || after.Credit > CreditCap ? OutOfRange
                                                                            : stateOf(after.Credit, after.RadioButton2Enabled);
            }
            out[static_cast<std::size_t>(state)].push_back({to, sheet.probability(sheet.wins.at(win)).value()});
        }
    }
    return out;
}

} // namespace

ExactSessions exactSessions(Strategy strategy, const std::vector<ExactPar> &par)
{
    const std::vector<std::vector<Step>> chain = steps(strategy, par);
    ExactSessions out;
    out.strategy = strategy;
    out.states = static_cast<int>(chain.size());
    out.lostAfter.push_back(0);

    // Two distributions go forward together: over all games still running, and over
    // those whose credit has not reached the goal yet.
    std::vector<double> running(chain.size()), belowGoal(chain.size()), next(chain.size()), nextBelowGoal(chain.size());
    const auto start = static_cast<std::size_t>(stateOf(StartingCredit, true));
    running[start] = belowGoal[start] = 1;
    // Sums kept in locals, not in `out`, so that they stay in registers.
    double left = 1, undecided = 1, reached = 0, outside = 0;
    while (left >= StopBelow || undecided >= StopBelow) {
        std::fill(next.begin(), next.end(), 0.0);
        std::fill(nextBelowGoal.begin(), nextBelowGoal.end(), 0.0);
        double lost = 0;
        for (std::size_t state = 0; state < chain.size(); ++state) {
            if (running[state] < Negligible) {
                outside += running[state];
                continue;
            }
            for (const Step &step : chain[state]) {
                const double all = running[state] * step.chance, notYet = belowGoal[state] * step.chance;
                if (step.to == Lost) {
                    lost += all;
                } else if (step.to == OutOfRange) {
                    outside += all;
                } else {
                    const auto to = static_cast<std::size_t>(step.to);
                    next[to] += all;
                    if (creditOf(step.to) >= GoalCredit)
                        reached += notYet;
                    else
                        nextBelowGoal[to] += notYet;
                }
            }
        }
        running.swap(next);
        belowGoal.swap(nextBelowGoal);
        out.lostAfter.push_back(lost);
        left = undecided = 0;
        for (std::size_t state = 0; state < chain.size(); ++state) {
            left += running[state];
            undecided += belowGoal[state];
        }
    }
    out.reachGoal = reached;
    out.outOfRange = outside;
    out.stillRunning = left;
    out.goalUndecided = undecided;
    return out;
}

double ExactSessions::meanSpins() const
{
    double sum = 0;
    for (std::size_t spins = 0; spins < lostAfter.size(); ++spins)
        sum += static_cast<double>(spins) * lostAfter[spins];
    return sum;
}

double ExactSessions::spinsDeviation() const
{
    const double mean = meanSpins();
    double sum = 0;
    for (std::size_t spins = 0; spins < lostAfter.size(); ++spins) {
        const double d = static_cast<double>(spins) - mean;
        sum += d * d * lostAfter[spins];
    }
    return std::sqrt(sum);
}

std::int64_t ExactSessions::spinsQuantile(double share) const
{
    double seen = 0;
    for (std::size_t spins = 0; spins < lostAfter.size(); ++spins) {
        seen += lostAfter[spins];
        if (seen >= share)
            return static_cast<std::int64_t>(spins);
    }
    return static_cast<std::int64_t>(lostAfter.size());
}

} // namespace analysis
