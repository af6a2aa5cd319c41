#include "slotmachine.h"

namespace game {

SlotMachine::SlotMachine(RandomSource &random)
    : m_random(random)
{
}

void SlotMachine::showCell(int cell, int entryOffset)
{
    picture(pictureOf(cell)).entry = grid(cell) + entryOffset;
}

void SlotMachine::newGame()
{
    m_random.Randomize();
    for (int cell = 1; cell <= Cells; ++cell)
        grid(cell) = drawSymbol();
    // Visible rows first, then the hidden one, as the pictures are numbered.
    for (int picture = 1; picture <= Cells; ++picture)
        showCell(cellOfPicture(picture));
    m_state.reelMoved = {};
    m_state.Credit = StartingCredit;
    m_state.CountUpTicks = 0;
}

void SlotMachine::startSpin()
{
    State &s = m_state;
    if (!s.playEnabled)
        return; // a second press queued behind the first must not take a second stake
    s.spinRunning = true;
    s.settlementRunning = true;
    s.resultPending = true;
    s.SpinTicks = s.ScrollAcc = s.SettleTicks = 0;
    for (const WinLineInfo &line : WinLines)
        s.*line.blink = 0;
    s.LineHits = s.WinSum = 0;
    s.playEnabled = false;
    s.Credit -= stake(s.checkedBet);
    s.maxiOfferedAtSpin = s.maxiEnabled;
    s.miniEnabled = false;
    s.maxiEnabled = false;
    s.reelStopped = {};
}

void SlotMachine::spinTick()
{
    State &s = m_state;
    if (!s.spinRunning)
        return;
    s.SpinTicks += 1;
    s.ScrollAcc += ScrollPerTick;

    for (int reel = 1; reel <= Reels; ++reel) {
        const auto r = static_cast<std::size_t>(reel);
        s.reelMoved[r] = 0;
        s.reelStopped[r] = !reelTurns(reel, s.SpinTicks + 1);
        if (!reelTurns(reel, s.SpinTicks))
            continue;
        for (int row = 0; row < Rows; ++row)
            picture(pictureOf(cellOf(row, reel))).top += ScrollStep;
        s.reelMoved[r] = ScrollStep;
    }

    if (s.ScrollAcc <= ShiftThreshold)
        return;

    // A shift tick: every turning reel snaps home and its symbols move down one row,
    // with a fresh symbol drawn into its hidden cell.
    s.ScrollAcc = 0;
    m_random.Randomize();
    for (int reel = 1; reel <= Reels; ++reel) {
        if (!reelTurns(reel, s.SpinTicks))
            continue;
        // Each symbol lands one row lower, at home: it moved a cell less the way it had
        // already come down since the last shift.
        const int cameDown = picture(pictureOf(cellOf(1, reel))).top - homeTop(1);
        s.reelMoved[static_cast<std::size_t>(reel)] = CellSize - (cameDown - ScrollStep);
        for (int row : {1, 2, 3, 0})
            picture(pictureOf(cellOf(row, reel))).top = homeTop(row);
        for (int row = Rows - 1; row > 0; --row)
            grid(cellOf(row, reel)) = grid(cellOf(row - 1, reel));
        grid(cellOf(0, reel)) = drawSymbol();
        for (int row = 0; row < Rows; ++row)
            showCell(cellOf(row, reel));
    }

    if (s.SpinTicks > SpinEndsAfter)
        s.spinRunning = false;
}

void SlotMachine::blink(const WinLineInfo &line)
{
    int &blink = m_state.*line.blink;
    blink = blink == 1 ? 0 : 1;
    for (int picture : line.pictures)
        showCell(cellOfPicture(picture), blink == 1 ? EnlargedOffset : 0);
}

void SlotMachine::settleTick()
{
    State &s = m_state;
    if (!s.settlementRunning || s.spinRunning)
        return; // the reels are still turning
    s.reelMoved = {}; // the blink redraws pictures in place
    const Judgement judged = judge(s.Grid, s.checkedBet);
    for (const LineWin &won : judged)
        blink(lineInfo(won.line));
    s.LineHits += judged.count;
    s.WinSum += judged.win;
    if (s.resultPending) {
        // A losing spin ends now, a winning one starts to blink.
        s.resultPending = false;
        s.result = {judged, s.Credit + judged.win, false};
    }
    if (s.LineHits == 0) {
        s.SettleTicks = SettleEvaluations - 1;
        s.playEnabled = true;
    }
    s.SettleTicks += 1;
    if (s.SettleTicks == SettleEvaluations)
        endSpin();
}

void SlotMachine::endSpin()
{
    State &s = m_state;
    const bool won = s.LineHits != 0;
    if (won && s.LineHits % SettleEvaluations == 0)
        s.countUpRunning = true;
    s.settlementRunning = false;
    // The stake has been taken and the win not yet counted in: MAXI stays on offer after
    // a win even when the credit is short, and only a losing spin can end the game.
    if (s.Credit < MaxiStake && !won) {
        s.maxiEnabled = false;
        s.checkedBet = Bet::Mini;
        s.result.maxiWithdrawn = s.maxiOfferedAtSpin;
    } else {
        s.maxiEnabled = true;
    }
    s.miniEnabled = true;
    if (s.Credit <= 0 && !won) {
        s.playEnabled = false;
        s.questionPending = true;
    }
}

void SlotMachine::countUpTick()
{
    State &s = m_state;
    if (!s.countUpRunning)
        return;
    s.Credit += 1;
    s.CountUpTicks += 1;
    if (s.WinSum / SettleEvaluations == s.CountUpTicks) {
        s.countUpRunning = false;
        s.playEnabled = true;
        s.CountUpTicks = 0;
    }
}

void SlotMachine::answerQuestion(bool playAgain)
{
    State &s = m_state;
    if (!s.questionPending)
        return;
    s.questionPending = false;
    if (playAgain) {
        s.Credit = StartingCredit;
        s.maxiEnabled = true;
        s.playEnabled = true;
    } else {
        s.closeRequested = true;
    }
}

void SlotMachine::checkBet(Bet bet)
{
    State &s = m_state;
    const bool enabled = bet == Bet::Mini ? s.miniEnabled : s.maxiEnabled;
    if (enabled)
        s.checkedBet = bet;
}

} // namespace game
