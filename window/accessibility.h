#pragma once

// What a screen reader learns of the game, in Czech: the window by its caption, the nine
// visible reel cells by reel, row and symbol, the credit as an amount, the paytable, the
// lines each bet plays, and the result of each spin. What is drawn for the eye alone (the
// line markers, the frames, the pictures that paint the reels) stays out of its way.
//
// Assistive tools share one bus with the whole desktop, so the reader tells them only what
// a player notices: a reel's three cells when that reel stops, the credit when the stake
// is taken and when a count-up ends, and the result once when the reels have stopped.
// Nothing is told per tick, per blink or per Kč, and decorations tell nothing.

#include "gamestate.h"

#include <QObject>
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;
class ReelBox;

// The game's words for a listener.
namespace speech {

QString cellName(int reel, int row, int symbol); // "Válec 1, horní řada: Citron"
QString creditName(int credit);                  // "Kredit 250 Kč"
QString betLines(game::Bet bet);                 // the lines a bet plays
QString paytableName();                          // every symbol's payout, the best first
// A spin's result: the winning lines with what they pay and the credit the win brings the
// player to, or that nothing was won; and, when the spin took MAXI away, that it is no
// longer offered.
QString spinResult(const game::SpinResult &result);

} // namespace speech

class GameReader : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        ReelBox *reelBox;
        QLabel *credit;
        QLabel *paytable;
        QAbstractButton *mini;
        QAbstractButton *maxi;
    };

    // Gives the game window, the reel box and any widget holding decorations (widgets
    // whose "decoration" property is true; the client area) their own interfaces. Call
    // before those widgets exist: Qt makes an interface once per widget.
    static void install();

    // A child of `window`. The window is read as the game's (a frame with the spin's
    // result) only if it has its reader when its interface is first asked for.
    GameReader(QWidget *window, const Controls &controls);

    // Follows the game after each event.
    void follow(const game::State &state);

    // The last spin's result, in view from when its lines are judged until the next spin
    // starts, and not before the first spin.
    const QString &result() const { return m_result; }
    bool resultShown() const { return !m_resultPending && !m_result.isEmpty(); }
    ReelBox *reelBox() const { return m_controls.reelBox; }

private:
    bool listened() const;

    QWidget *m_window;
    Controls m_controls;
    QString m_result;
    bool m_resultPending = false; // as last followed, so that its change is told once
};
