/*
 * Plays spins through the rules, counts what the visible cells show, and turns the counts into
 * p-values. auditGenerator wraps each source so that its calls are counted, has tallyChunk fill a
 * Tally for the chunks of spins, and derives the cell, pair and serial statistics from the total.
 * auditVerdict and auditRows then work from that result alone. The pair tables carry no labels, so
 * tallyChunk and auditGenerator must walk lines and reel pairs in the same order.
 */
#include "generatoraudit.h"

#include "spindriver.h"
#include "stats.h"
#include "winlines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace analysis {

using namespace game;

namespace {

// Cells are numbered from 1, and the first Reels of them (1..3) are not visible, so they are left
// out of the counts.
constexpr int FirstVisible = Reels + 1; // cells 4..12: rows top, middle, bottom
constexpr int VisibleCells = Cells - Reels;
constexpr std::array<std::array<int, 2>, 3> ReelPairs{{{0, 1}, {1, 2}, {0, 2}}};
constexpr int PairStatistics = static_cast<int>(WinLines.size() * ReelPairs.size());
constexpr std::array<int, Reels> MiddleRow{7, 8, 9};
// A symbol 1..6 taken as 2s - 7 in -5..5: mean 0 and variance 35/3 when uniform, so
// products of consecutive values are integers and their sum is kept exactly.
constexpr double CentredVariance = 35.0 / 3.0;

// Counts a source's reseeds and draws on their way to it.
class CountingSource final : public RandomSource
{
public:
    explicit CountingSource(std::unique_ptr<RandomSource> inner) : m_inner(std::move(inner)) {}
    void Randomize() override
    {
        ++reseeds;
        m_inner->Randomize();
    }
    int Random(int bound) override
    {
        ++draws;
        return m_inner->Random(bound);
    }

    std::int64_t reseeds = 0;
    std::int64_t draws = 0;

private:
    std::unique_ptr<RandomSource> m_inner;
};

struct Tally
{
    std::array<std::array<std::int64_t, SymbolCount>, VisibleCells> cells{};
    // One table for each line and reel pair, the three pairs of a line side by side; within a
    // table the index is first symbol * 6 + second symbol, both counted from 0.
    std::array<std::array<std::int64_t, SymbolCount * SymbolCount>, PairStatistics> pairs{};
    std::array<std::int64_t, Reels> serialSum{};
    // One count serves all three reels, since each spin after a chunk's first adds one product to
    // every serialSum.
    std::int64_t serialPairs = 0;
    std::int64_t reseeds = 0;
    std::int64_t draws = 0;

    // Everything is an integer sum, so the total does not depend on the order in which tallies are
    // added.
    void add(const Tally &other)
    {
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (std::size_t s = 0; s < cells[i].size(); ++s)
                cells[i][s] += other.cells[i][s];
        for (std::size_t i = 0; i < pairs.size(); ++i)
            for (std::size_t s = 0; s < pairs[i].size(); ++s)
                pairs[i][s] += other.pairs[i][s];
        for (std::size_t i = 0; i < serialSum.size(); ++i)
            serialSum[i] += other.serialSum[i];
        serialPairs += other.serialPairs;
        reseeds += other.reseeds;
        draws += other.draws;
    }
};

// Plays a chunk's spins on a machine of a new game whose source counts.
void tallyChunk(SlotMachine &machine, RandomSource &source, std::int64_t spins, Tally &tally, const Done &done)
{
    // The cast is unchecked: tallyChunk may only be given sources made by the wrapping factory in
    // auditGenerator.
    auto &counting = static_cast<CountingSource &>(source);
    machine.checkBet(Bet::Maxi);
    // Bound once and read after each playSpin, so this relies on state() giving the machine's live
    // state and not a copy.
    const auto &grid = machine.state().Grid;
    const auto symbol = [&](int cell) { return grid[at(cell)] - 1; };
    // The new game's reseed and draws are not part of any spin.
    const std::int64_t reseedsBefore = counting.reseeds, drawsBefore = counting.draws;

    std::array<int, Reels> previous{};
    constexpr std::int64_t ReportEvery = 256;
    for (std::int64_t spin = 0; spin < spins; ++spin) {
        topUpCredit(machine);
        playSpin(machine);

        for (int cell = FirstVisible; cell <= Cells; ++cell)
            ++tally.cells[at(cell - FirstVisible)][at(symbol(cell))];
        std::size_t pair = 0;
        for (const WinLineInfo &line : WinLines) {
            // Symbols 2 and 4, counted from 0, land in slot 2 * 6 + 4 = 16 of the 36.
            for (const auto &[a, b] : ReelPairs)
                ++tally.pairs[pair++][at(symbol(line.cells[at(a)]) * SymbolCount + symbol(line.cells[at(b)]))];
        }
        for (std::size_t reel = 0; reel < MiddleRow.size(); ++reel) {
            // symbol() already runs from 0 to 5, so the centring subtracts 5 here: 0 gives -5, 3
            // gives 1 and 5 gives 5.
            const int centred = 2 * symbol(MiddleRow[reel]) - (SymbolCount - 1);
            // A chunk's first spin has no predecessor on this machine, so 4096 spins give 4095
            // products; chunks are never joined end to end.
            if (spin > 0)
                tally.serialSum[reel] += previous[reel] * centred;
            previous[reel] = centred;
        }
        if (spin > 0)
            ++tally.serialPairs;
        if ((spin + 1) % ReportEvery == 0)
            done(ReportEvery);
    }
    // The spins since the last full report: a chunk of 576 reports 256 twice and then 64, while a
    // multiple of 256 ends with 0.
    done(spins % ReportEvery);
    tally.reseeds += counting.reseeds - reseedsBefore;
    tally.draws += counting.draws - drawsBefore;
}

std::string cellKey(int cell)
{
    return "cell_" + std::to_string(cell);
}

std::string cellName(int cell)
{
    // The empty first entry stands for the row that is not visible, so rowOf can index the names
    // directly.
    static constexpr const char *rows[] = {"", "top", "middle", "bottom"};
    return "cell " + std::to_string(cell) + " (" + rows[rowOf(cell)] + " row, reel " + std::to_string(reelOf(cell)) + ")";
}

} // namespace

AuditResult auditGenerator(const SourceFactory &sources, std::int64_t spins, const RunOptions &options)
{
    const SourceFactory counted = [&](std::int64_t chunk) { return std::make_unique<CountingSource>(sources(chunk)); };
    AuditResult result;
    const Tally total = runMachines(spins, ChunkItems, counted, options, Tally{}, tallyChunk, result.threads);
    result.spins = spins;
    result.reseeds = total.reseeds;
    result.draws = total.draws;
    // The pass mark is set here for all three families, so they share one threshold; a p-value of
    // exactly AuditAlpha passes.
    const auto add = [&](AuditStatistic s) {
        s.pass = s.pValue >= AuditAlpha;
        result.statistics.push_back(std::move(s));
    };

    // The six counts of a cell must add up to the number of spins, which leaves five free; the 36
    // pair counts below leave 35 in the same way.
    constexpr int CellDf = SymbolCount - 1;
    for (int cell = FirstVisible; cell <= Cells; ++cell) {
        const double chi = chiSquareEqual(total.cells[at(cell - FirstVisible)]);
        add({AuditFamily::Cells, cellKey(cell), cellName(cell), chi, CellDf, 0, chiSquareUpper(chi, CellDf)});
    }
    constexpr int PairDf = SymbolCount * SymbolCount - 1;
    std::size_t pair = 0;
    for (const WinLineInfo &line : WinLines) {
        for (const auto &[a, b] : ReelPairs) {
            const double chi = chiSquareEqual(total.pairs[pair++]);
            std::string key = std::string(line.english) + " reels " + std::to_string(a + 1) + " " + std::to_string(b + 1);
            std::replace(key.begin(), key.end(), ' ', '_');
            const std::string name = std::string(line.english) + ", reels " + std::to_string(a + 1) + " and " + std::to_string(b + 1);
            add({AuditFamily::Pairs, key, name, chi, PairDf, 0, chiSquareUpper(chi, PairDf)});
        }
    }
    // Under a sound generator the products of consecutive centred values are uncorrelated
    // with mean 0 and variance (35/3)^2, so their sum over n pairs has variance n (35/3)^2.
    for (std::size_t reel = 0; reel < MiddleRow.size(); ++reel) {
        const double n = static_cast<double>(total.serialPairs);
        const double sum = static_cast<double>(total.serialSum[reel]);
        // r is the sum over its largest expected size and z is r * sqrt(n): a sum of 3500 over
        // 10,000 products gives r = 0.03 and z = 3. With no products both stay 0 instead of
        // dividing by zero.
        const double r = n > 0 ? sum / (n * CentredVariance) : 0;
        const double z = n > 0 ? sum / (std::sqrt(n) * CentredVariance) : 0;
        add({AuditFamily::Serial, cellKey(MiddleRow[reel]), cellName(MiddleRow[reel]), z, 0, r, normalTwoSided(z)});
    }
    return result;
}

// A single failed statistic need not fail the whole: with 27 statistics the bound is about
// 0.00037, so a smallest p-value of 0.004 counts as one failure and still passes. The list must
// not be empty, as the bound divides by its size.
AuditVerdict auditVerdict(const AuditResult &result)
{
    AuditVerdict verdict;
    for (const AuditStatistic &s : result.statistics) {
        verdict.failed += s.pass ? 0 : 1;
        verdict.smallest = std::min(verdict.smallest, s.pValue);
    }
    verdict.bound = AuditAlpha / static_cast<double>(result.statistics.size());
    verdict.pass = verdict.smallest >= verdict.bound;
    return verdict;
}

Rows auditRows(const AuditResult &result)
{
    Rows rows;
    RowMaker totals(rows, "audit", "run");
    totals.played("spins", "MAXI spins played", result.spins);
    totals.played("reseeds", "reseeds", result.reseeds);
    totals.played("draws", "draws", result.draws);
    for (const AuditStatistic &s : result.statistics) {
        // The row is filled before the next one is added, so the reference is not used after rows
        // has grown. Degrees of freedom and the serial coefficient r are not carried over; a
        // serial row holds z.
        Row &row = RowMaker(rows, "audit", auditFamily(s.family).key).add(s.key, s.name, Unit::Number);
        row.simulated = s.value;
        row.pValue = s.pValue;
        row.pass = s.pass;
    }
    return rows;
}

} // namespace analysis
