// One measured run of the game window, or for comparison of an empty Qt window of the same
// size shown the same way, or of the form alone: the game's controls as unit1.ui lays them
// out, set up in the same scrolling window by the game's own code, on the game's application
// object, but with no picture, no rules and no screen reader; or of the toolkit's floor for
// a spin: the empty window with one bare box at the reel box's place and of its size, whose
// three columns move as the reels do, by the rules' own distance for each reel on each
// tick, at the spin's pace, until the reels stop, on the game's application object.
//   bench_window game|form|empty|floor [start-up]
// With "start-up" it ends at the first frame. Prints one line of key=value figures:
//   painted_ns  wall time from the run's start (BENCH_T0_NS, set by the caller just
//               before it started this process) until the window's first paint is done:
//               every widget of the first frame painted, not only the first one begun
//   spin_cpu    CPU seconds / wall seconds, from half a second after the first frame, over
//               three real-time spins in a row (the game), over the same stretch of idle
//               time (the empty window), or over the floor's ticks for as many spins
//   spin_wall_s how long one spin lasted, on average
//   maxrss_kib  peak resident memory at the end
// Run it through bench/window.sh, which starts Xvfb and repeats it.

#include "clockrandom.h"
#include "gameapplication.h"
#include "pacedtimer.h"
#include "reelbox.h"
#include "scriptedrandom.h"
#include "slotmachine.h"
#include "ui_unit1.h"
#include "unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// How long each window is left to itself between its first frame and the measured spins.
constexpr int SettleMs = 500;
// Spins measured in a row: a figure over several is steadier than over one, and a player's
// spin is rarely the first.
constexpr int Spins = 3;

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The first frame is painted in one go; a call queued at its first paint event runs as
// soon as the whole frame is done.
class FirstPaint : public QObject
{
public:
    long long at = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_begun) {
            m_begun = true;
            QMetaObject::invokeMethod(this, [this] { at = nowNs(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_begun = false;
};

// The floor's box: at the reel box's place, opaque, filling what it is asked to paint with
// one plain colour per tick. Its columns move as the reels do, by the distance the rules
// move each reel on each tick (a steady step, and a longer one where the symbols shift down
// a row), read from a game of its own played alongside; only the pictures are left out.
class BareBox : public QWidget
{
public:
    explicit BareBox(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The reel box's place and size, as the form lays it out.
        QWidget form;
        Ui::TForm1 ui;
        ui.setupUi(&form);
        setGeometry(ui.GroupBox1->geometry());
    }
    // A spin of a fresh game, whose play is offered from the start.
    void start()
    {
        m_motion.emplace(m_random);
        m_motion->newGame();
        m_motion->startSpin();
    }
    // Moves the columns for one tick; false once the reels have stopped.
    bool tick()
    {
        m_motion->spinTick();
        ++m_ticks;
        const game::State &s = m_motion->state();
        for (int reel = 1; reel <= game::Reels; ++reel) {
            const int moved = s.reelMoved[static_cast<std::size_t>(reel)];
            if (moved == 0)
                continue; // stopped, as the game's reel stops
            scroll(0, moved, QRect(ReelBox::reelLeft(reel), 0, game::CellSize, height()));
        }
        return s.spinRunning;
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter(this).fillRect(event->rect(), m_ticks % 2 ? Qt::darkRed : Qt::white);
    }

private:
    game::ClockRandom m_random;
    std::optional<game::SlotMachine> m_motion;
    int m_ticks = 0;
};

// The form alone: its controls built from unit1.ui inside the scrolling window, at the
// game's opening size and place, as the game window sets them up.
std::unique_ptr<QWidget> formAlone()
{
    auto window = std::make_unique<QScrollArea>();
    auto *client = new QWidget;
    Ui::TForm1 ui;
    TForm1::setUpControls(ui, client);
    TForm1::setUpWindow(window.get(), client);
    return window;
}

// The measured stretches, each a function of its own so that a profiler can be told to
// count only them (valgrind --tool=callgrind --toggle-collect=...).

// The game: Spins clicks of play, each as soon as play is offered again.
[[gnu::noinline]] void playSpins(QWidget &window)
{
    auto *play = window.findChild<QAbstractButton *>(QStringLiteral("Button1"));
    for (int spin = 0; spin < Spins; ++spin) {
        play->click();
        while (!play->isEnabled())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// The floor: the bare box's columns moved at the spin's pace until the reels stop, Spins
// times over.
[[gnu::noinline]] void scrollAsSpins(BareBox &box)
{
    PacedTimer pace(QStringLiteral("pace"), 1, nullptr);
    QObject::connect(&pace, &PacedTimer::tick, &box, [&box, &pace] {
        if (!box.tick())
            pace.setEnabled(false);
    });
    for (int spin = 0; spin < Spins; ++spin) {
        box.start();
        pace.setEnabled(true);
        while (pace.isEnabled())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// The empty window: idle for about as long as the spins last.
[[gnu::noinline]] void idleAsLongAsSpins()
{
    QTimer::singleShot(3500 * Spins, qApp, &QApplication::quit);
    QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    const bool game = argc > 1 && std::strcmp(argv[1], "game") == 0;
    const bool form = argc > 1 && std::strcmp(argv[1], "form") == 0;
    const bool floor = argc > 1 && std::strcmp(argv[1], "floor") == 0;
    const char *t0 = std::getenv("BENCH_T0_NS");
    const long long start = t0 ? std::atoll(t0) : nowNs();

    // The game (and the form) start as the program does, the empty window on the bare toolkit.
    if (game || form || floor)
        GameApplication::prepareToolkit();
    const std::unique_ptr<QApplication> app = game || form || floor ? std::make_unique<GameApplication>(argc, argv)
                                                                    : std::make_unique<QApplication>(argc, argv);
    FirstPaint painted;
    app->installEventFilter(&painted);
    std::unique_ptr<QWidget> window;
    testing::ScriptedRandom random; // the game's draws, scripted once the first frame is up
    if (game) {
        window = std::make_unique<TForm1>(&random);
    } else if (form) {
        window = formAlone();
    } else {
        window = std::make_unique<QWidget>();
        window->resize(TForm1::OpeningClientSize);
        window->move(TForm1::OpeningPlace);
    }
    BareBox *box = floor ? new BareBox(window.get()) : nullptr;
    window->show();
    while (painted.at == 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);

    rusage usage{};
    if (argc > 2 && std::strcmp(argv[2], "start-up") == 0) {
        getrusage(RUSAGE_SELF, &usage);
        std::printf("painted_ns=%lld maxrss_kib=%ld\n", painted.at - start, usage.ru_maxrss);
        return 0;
    }

    // A player takes a moment before the first click, so what a window does after its first
    // frame (the game draws its larger icon sizes then) is over before the spins are measured.
    QEventLoop settle;
    QTimer::singleShot(SettleMs, &settle, &QEventLoop::quit);
    settle.exec();

    // The game's spins stop where no line wins: a win's blinking and count-up come on top of
    // a spin, and the floor has nothing like them.
    if (game) {
        for (int spin = 0; spin < Spins; ++spin)
            random.scriptStop(testing::NoWin);
    }
    // The spins in real time: from the first click until play is offered after the last.
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    if (game)
        playSpins(*window);
    else if (floor)
        scrollAsSpins(*box);
    else
        idleAsLongAsSpins();
    const double spinCpu = (cpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) / 1e9);

    getrusage(RUSAGE_SELF, &usage);
    std::printf("painted_ns=%lld spin_cpu=%.4f spin_wall_s=%.2f maxrss_kib=%ld\n", painted.at - start, spinCpu,
                double(wall.nsecsElapsed()) / 1e9 / Spins, usage.ru_maxrss);
    return 0;
}
