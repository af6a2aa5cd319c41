#pragma once

// Random play on the real game window: a seeded stream of everything a person and time
// can do to it (clicks on every control, keys, resizing, the timers' ticks interleaved as
// real time interleaves them, the game-over question answered at random), with the
// window's invariants checked after every event. A "No" closes the window; play goes on
// in a new one. The same seed replays the same game. On a window system that shows the
// window (not offscreen), the screen is checked against the window after every answer.

#include "scriptedrandom.h"

#include <QObject>

#include <memory>
#include <random>
#include <string>

class TForm1;

namespace testing {

class RandomPlay : public QObject
{
public:
    explicit RandomPlay(unsigned seed);
    ~RandomPlay() override;

    // Plays up to `events` events; returns what broke, or an empty string.
    std::string play(long events);

    long events() const { return m_events; }
    long spins() const { return m_spins; }
    long windows() const { return m_windows; }
    long answers() const { return m_answers; }
    long screenChecks() const { return m_screenChecks; }

protected:
    // Keeps the window's own timers from ticking on wall-clock time, so the stream of
    // events alone decides what happens; answers the question when its box shows.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openWindow();
    void act();
    void tick();
    void answer();
    std::string check() const;
    std::string checkScreen();
    int uniform(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_rng); }

    std::mt19937 m_rng;
    SeededRandom m_symbols;
    std::unique_ptr<TForm1> m_form;
    int m_expectedCredit = 0;
    long m_events = 0;
    long m_spins = 0;
    long m_windows = 0;
    long m_answers = 0;
    long m_screenChecks = 0;
    std::string m_broken;
};

} // namespace testing
