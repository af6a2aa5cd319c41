#include "sessionchain.h"

#include "textformat.h"
#include "spindriver.h"

#include <Eigen/Sparse>
#include <Eigen/SparseLU>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace analysis {

using namespace game;

std::string goalKey()
{
    return "reach_" + std::to_string(GoalCredit);
}

std::string goalLabel()
{
    return format("reach %d Kč before losing", GoalCredit);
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
        ready.maxiEnabled = state % 2 == 1;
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
                                                                            : stateOf(after.Credit, after.maxiEnabled);
            }
            out[static_cast<std::size_t>(state)].push_back({to, value(sheet.probability(sheet.wins.at(win)))});
        }
    }
    return out;
}

} // namespace

ExactSessions exactSessions(Strategy strategy, const std::vector<ExactPar> &par)
{
    const std::vector<std::vector<Step>> chain = steps(strategy, par);
    const auto states = static_cast<Eigen::Index>(chain.size());
    ExactSessions out;
    out.strategy = strategy;
    out.states = static_cast<int>(states);

    // The mean and spread of the spins until lost, and the chance of leaving the credit
    // range, from the chain's fundamental matrix N = (I - Q)^-1 over the states of play:
    // the expected spins are t = N 1, the expected squares (2N - I) t, and the chance of
    // leaving N r, where r is each state's chance of stepping out of range.
    std::vector<Eigen::Triplet<double>> entries;
    Eigen::VectorXd leaving = Eigen::VectorXd::Zero(states);
    for (Eigen::Index state = 0; state < states; ++state) {
        entries.emplace_back(state, state, 1.0);
        for (const Step &step : chain[static_cast<std::size_t>(state)]) {
            if (step.to >= 0)
                entries.emplace_back(state, step.to, -step.chance);
            else if (step.to == OutOfRange)
                leaving[state] += step.chance;
        }
    }
    Eigen::SparseMatrix<double> playOn(states, states);
    playOn.setFromTriplets(entries.begin(), entries.end()); // adds up entries of one place
    Eigen::SparseLU<Eigen::SparseMatrix<double>> solver(playOn);
    if (solver.info() != Eigen::Success)
        throw std::runtime_error("the session chain cannot be solved");
    const Eigen::VectorXd spins = solver.solve(Eigen::VectorXd::Ones(states));
    const Eigen::VectorXd squares = 2 * solver.solve(spins) - spins;
    const Eigen::VectorXd left = solver.solve(leaving);
    const auto start = static_cast<std::size_t>(stateOf(StartingCredit, true));
    const auto from = static_cast<Eigen::Index>(start);
    out.mean = spins[from];
    out.deviation = std::sqrt(std::max(0.0, squares[from] - out.mean * out.mean));
    out.outOfRange = left[from];

    // The spins' distribution and the chance to reach the goal first, carried forward
    // spin by spin: over all games still running, and over those whose credit has not
    // reached the goal yet, until the last percentile is passed and the goal is decided.
    std::vector<double> running(chain.size()), belowGoal(chain.size()), next(chain.size()), nextBelowGoal(chain.size());
    running[start] = belowGoal[start] = 1;
    out.lostAfter.push_back(0);
    double lostSoFar = 0, undecided = 1, reached = 0;
    while (lostSoFar < SessionQuantiles.back().share || undecided >= StopBelow) {
        std::fill(next.begin(), next.end(), 0.0);
        std::fill(nextBelowGoal.begin(), nextBelowGoal.end(), 0.0);
        double lost = 0;
        for (std::size_t state = 0; state < chain.size(); ++state) {
            if (running[state] == 0)
                continue;
            for (const Step &step : chain[state]) {
                if (step.to == Lost) {
                    lost += running[state] * step.chance;
                } else if (step.to >= 0) {
                    const auto to = static_cast<std::size_t>(step.to);
                    next[to] += running[state] * step.chance;
                    if (creditOf(step.to) >= GoalCredit)
                        reached += belowGoal[state] * step.chance;
                    else
                        nextBelowGoal[to] += belowGoal[state] * step.chance;
                }
            }
        }
        running.swap(next);
        belowGoal.swap(nextBelowGoal);
        out.lostAfter.push_back(lost);
        lostSoFar += lost;
        undecided = std::accumulate(belowGoal.begin(), belowGoal.end(), 0.0);
    }
    out.reachGoal = reached;
    out.goalUndecided = undecided;
    return out;
}

std::int64_t ExactSessions::spinsQuantile(double share) const
{
    return static_cast<std::int64_t>(firstReaching(lostAfter, share));
}

Rows sessionRows(const ExactSessions &e)
{
    Rows rows;
    RowMaker sheet(rows, "session_figures", strategyInfo(e.strategy).key);
    sheet.exact(MeanSpins.key, MeanSpins.label, Unit::Count, e.mean);
    sheet.exact(SpinsDeviation.key, SpinsDeviation.label, Unit::Count, e.deviation);
    for (const SessionQuantile &q : SessionQuantiles)
        sheet.whole(q.key, q.label, Unit::Count, e.spinsQuantile(q.share));
    sheet.exact(goalKey(), goalLabel(), Unit::Share, e.reachGoal);
    sheet.exact(LeftOut.key, LeftOut.label, Unit::Share, e.truncation());
    return rows;
}

} // namespace analysis
