#pragma once

// Random sources for tests: one that plays back a script of symbols, one that is seeded.

#include "randomsource.h"
#include "slotmachine.h"

#include <array>
#include <deque>
#include <functional>
#include <random>
#include <vector>

namespace testing {

// Rows of three visible symbols, top to bottom, reels left to right (1..6 each).
using Visible = std::array<std::array<int, 3>, 3>;

// A stop on which no line wins, whatever the bet.
inline constexpr Visible NoWin{{{1, 2, 3}, {4, 5, 6}, {2, 3, 4}}};

// Which reel takes each draw of one spin, in the order the spin draws them: one spin of
// the real engine, its draws counted tick by tick and given to the reels it turns then.
inline std::vector<int> spinDrawOrder()
{
    struct CountingRandom final : game::RandomSource
    {
        int draws = 0;
        void Randomize() override {}
        int Random(int) override { return ++draws, 0; }
    } counting;
    game::SlotMachine machine(counting);
    machine.newGame();
    machine.startSpin();
    std::vector<int> order;
    while (machine.state().spinRunning) {
        const int before = counting.draws;
        machine.spinTick();
        for (int reel = 1; reel <= game::Reels && counting.draws > before; ++reel) {
            if (game::SlotMachine::reelTurns(reel, machine.state().SpinTicks))
                order.push_back(reel);
        }
    }
    return order;
}

class ScriptedRandom final : public game::RandomSource
{
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::initializer_list<int> symbols) { push(symbols); }

    void Randomize() override { ++reseeds; }
    int Random(int bound) override
    {
        ++draws;
        if (script.empty())
            return draws % bound;
        const int symbol = script.front();
        script.pop_front();
        return symbol - 1;
    }

    // The next symbols to draw, 1..6.
    void push(std::initializer_list<int> symbols) { script.insert(script.end(), symbols); }

    // Scripts one spin: `symbol(reel, k, n)` gives the symbol of the k-th of the n draws
    // that reel takes (k counts from 1).
    void scriptSpin(const std::function<int(int reel, int k, int n)> &symbol)
    {
        const std::vector<int> order = spinDrawOrder();
        std::array<int, game::Reels + 1> n{}, k{};
        for (int reel : order)
            ++n[static_cast<std::size_t>(reel)];
        for (int reel : order) {
            const auto r = static_cast<std::size_t>(reel);
            script.push_back(symbol(reel, ++k[r], n[r]));
        }
    }

    // Scripts one spin that stops on `visible`. A reel's top, middle and bottom cells
    // end with its second-, third- and fourth-last draws.
    void scriptStop(const Visible &visible)
    {
        scriptSpin([&](int reel, int k, int n) {
            const int fromEnd = n - k; // 0: the last draw, which stays hidden
            const auto col = static_cast<std::size_t>(reel - 1);
            if (fromEnd >= 1 && fromEnd <= 3)
                return visible[static_cast<std::size_t>(fromEnd - 1)][col];
            return 1 + (k + reel) % game::SymbolCount;
        });
    }

    std::deque<int> script;
    int reseeds = 0;
    int draws = 0;
};

// Reproducible random play.
class SeededRandom final : public game::RandomSource
{
public:
    explicit SeededRandom(unsigned seed) : m_engine(seed) {}
    void Randomize() override {}
    int Random(int bound) override { return std::uniform_int_distribution<int>(0, bound - 1)(m_engine); }

private:
    std::mt19937 m_engine;
};

} // namespace testing
