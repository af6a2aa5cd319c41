#pragma once

// Everything the game knows, as plain data: the rules' own variables and, in the game's
// words, everything the rules switch on the window: which of the spin, the settlement and
// the count-up run, whether play and each bet are offered, and the reel pictures with how
// they last moved. The window draws exactly this; nothing else about a game is kept anywhere.

#include <array>

namespace game {

enum class Bet { Mini, Maxi };
enum class WinLine { MiddleLine, TopLine, BottomLine, DiagDown, DiagUp };
inline constexpr int WinLineCount = 5;

inline constexpr int MiniStake = 5;
inline constexpr int MaxiStake = 20;
inline constexpr int StartingCredit = 250;

constexpr int stake(Bet bet) { return bet == Bet::Mini ? MiniStake : MaxiStake; }

// A reel's pictures stand one cell apart, in pixels: the reels move them by these amounts.
inline constexpr int CellSize = 91;
inline constexpr int Rows = 4;       // row 0 is hidden above the box
inline constexpr int Reels = 3;
inline constexpr int Cells = Rows * Reels;

// Grid cells and reel pictures are numbered 1..12; index 0 is unused. Cell = row * 3 + reel.
// The pictures number the visible rows first, then the hidden one: the picture of cell c
// is picture c - 3, or picture c + 9 in the hidden row.
constexpr int cellOf(int row, int reel) { return row * Reels + reel; }
constexpr int rowOf(int cell) { return (cell - 1) / Reels; }
constexpr int reelOf(int cell) { return (cell - 1) % Reels + 1; }
constexpr int pictureOf(int cell) { return cell <= Reels ? cell + 3 * Reels : cell - Reels; }
constexpr int cellOfPicture(int image) { return image > 3 * Reels ? image - 3 * Reels : image + Reels; }
constexpr int homeTop(int row) { return (row - 1) * CellSize; } // -91, 0, 91, 182

struct ReelPicture
{
    int top = 0;   // top edge inside the reel box
    int entry = 0; // image-list entry shown; 0 while nothing has been drawn yet

    bool operator==(const ReelPicture &) const = default;
};

// One line a grid wins: the symbol on it and what it pays.
struct LineWin
{
    WinLine line = WinLine::MiddleLine;
    int symbol = 0; // 1..6
    int payout = 0; // Kč

    bool operator==(const LineWin &) const = default;
};

// What a grid wins for a bet: the winning lines in the order they are judged, and the win,
// the sum of what they pay.
struct Judgement
{
    std::array<LineWin, WinLineCount> lines{}; // the first `count` are the winning lines
    int count = 0;
    int win = 0;

    const LineWin *begin() const { return lines.data(); }
    const LineWin *end() const { return lines.data() + count; }
    bool operator==(const Judgement &) const = default;
};

// A spin's result as the player learns it once the reels have stopped.
struct SpinResult
{
    Judgement judged;
    int credit = 0;             // the credit once the win is counted in
    bool maxiWithdrawn = false; // MAXI was on offer when the spin started, and the spin took it away

    bool operator==(const SpinResult &) const = default;
};

enum class Phase { Ready, Spinning, Settling, Counting, Asking, Closed };

struct State
{
    // The rules' variables.
    std::array<int, Cells + 1> Grid{}; // symbols 1..6, cells 1..12
    int Credit = 0;
    int SpinTicks = 0;
    int ScrollAcc = 0;
    int SettleTicks = 0;
    int LineHits = 0;
    int WinSum = 0;
    int BlinkMiddle = 0;
    int BlinkTop = 0;
    int BlinkBottom = 0;
    int BlinkDiagDown = 0;
    int BlinkDiagUp = 0;
    int CountUpTicks = 0;

    // What the rules switch on the window, as a new window starts.
    bool spinRunning = false;       // the reels' ticks, from the play button until the spin's last
    bool settlementRunning = false; // judging and blinking: from the play button to the end of the spin
    bool countUpRunning = false;    // a win counting into the credit
    bool resultPending = false;     // from the play button until the stopped reels' lines are judged
    SpinResult result;              // the last spin's, once it is no longer pending
    bool maxiOfferedAtSpin = true;  // MAXI was on offer when the spin started
    std::array<ReelPicture, Cells + 1> reelPictures = initialPictures(); // pictures 1..12
    // How the pictures last changed, per reel 1..3: how far down the reel's pictures moved
    // together with what they show (0 when they changed in place), so a view can shift what
    // it shows by as much; and whether the reel has stopped for this spin, its symbols final.
    std::array<int, Reels + 1> reelMoved{};
    std::array<bool, Reels + 1> reelStopped{true, true, true, true};
    bool playEnabled = true;
    bool miniEnabled = true;
    bool maxiEnabled = true;
    Bet checkedBet = Bet::Mini;
    bool questionPending = false; // "Prohral/a si!" is waiting for an answer
    bool closeRequested = false;

    bool operator==(const State &) const = default;

    // The symbol in a cell 1..12, and the reel picture 1..12.
    int cell(int c) const { return Grid[static_cast<std::size_t>(c)]; }
    const ReelPicture &picture(int number) const { return reelPictures[static_cast<std::size_t>(number)]; }

    // The eight extra line markers show exactly while MAXI is checked.
    bool maxiMarkersVisible() const { return checkedBet == Bet::Maxi; }

    Phase phase() const
    {
        if (closeRequested)
            return Phase::Closed;
        if (spinRunning)
            return Phase::Spinning;
        if (settlementRunning)
            return Phase::Settling;
        if (countUpRunning)
            return Phase::Counting;
        if (questionPending)
            return Phase::Asking;
        return Phase::Ready;
    }

    static constexpr std::array<ReelPicture, Cells + 1> initialPictures()
    {
        std::array<ReelPicture, Cells + 1> pictures{};
        for (int cell = 1; cell <= Cells; ++cell)
            pictures[static_cast<std::size_t>(pictureOf(cell))].top = homeTop(rowOf(cell));
        return pictures;
    }
};

} // namespace game
