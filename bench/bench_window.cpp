// One measured run of the game window, or for comparison of an empty Qt window of the same
// size shown the same way, or of the form alone: the game's controls as unit1.ui lays them
// out, in the same scrolling window with the same stand-in font, on the game's application
// object, but with no picture, no rules and no screen reader; or of the toolkit's floor for
// a spin: the empty window with one bare box of the reel box's size whose three columns
// scroll 16 pixels a tick and stop when the reels do, at the spin's pace, for a spin's
// ticks, on the game's application object.
//   bench_window game|form|empty|floor [start-up]
// With "start-up" it ends at the first frame. Prints one line of key=value figures:
//   painted_ns  wall time from the run's start (BENCH_T0_NS, set by the caller just
//               before it started this process) until the window's first paint is done:
//               every widget of the first frame painted, not only the first one begun
//   spin_cpu    CPU seconds / wall seconds, from half a second after the first frame, over
//               one real-time spin (the game), over the same stretch of idle time (the
//               empty window), or over the floor's ticks
//   maxrss_kib  peak resident memory at the end
// Run it through bench/window.sh, which starts Xvfb and repeats it.

#include "gameapplication.h"
#include "imagelist.h"
#include "pacedtimer.h"
#include "pictures.h"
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

namespace {

// How long each window is left to itself between its first frame and the measured spin.
constexpr int SettleMs = 500;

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

// The floor's box: opaque, filling what it is asked to paint with one plain colour per tick.
class BareBox : public QWidget
{
public:
    explicit BareBox(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(game::Reels * game::CellSize + (game::Reels - 1) * artwork::SeparatorWidth,
               artwork::SeparatorHeight);
    }
    void tick()
    {
        ++m_ticks;
        for (int reel = 1; reel <= game::Reels; ++reel) {
            if (!game::SlotMachine::reelTurns(reel, m_ticks))
                continue; // stopped, as the game's reel stops
            const int left = (reel - 1) * (game::CellSize + artwork::SeparatorWidth);
            scroll(0, game::ScrollStep, QRect(left, 0, game::CellSize, height()));
        }
    }
    int ticks() const { return m_ticks; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter(this).fillRect(event->rect(), m_ticks % 2 ? Qt::darkRed : Qt::white);
    }

private:
    int m_ticks = 0;
};

// The form alone: its controls built from unit1.ui inside the scrolling window, at the
// game's opening size and place, with the stand-in for the form's font.
std::unique_ptr<QWidget> formAlone()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    auto window = std::make_unique<QScrollArea>();
    auto *client = new QWidget;
    Ui::TForm1 ui;
    ui.setupUi(client);
    window->setWindowTitle(client->windowTitle());
    window->setFrameShape(QFrame::NoFrame);
    window->setWidget(client);
    window->resize(TForm1::OpeningClientSize);
    window->move(269, 134);
    return window;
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
    const std::unique_ptr<QApplication> app = game || form || floor ? std::make_unique<GameApplication>(argc, argv)
                                                                    : std::make_unique<QApplication>(argc, argv);
    FirstPaint painted;
    app->installEventFilter(&painted);
    std::unique_ptr<QWidget> window;
    if (game) {
        window = std::make_unique<TForm1>();
    } else if (form) {
        window = formAlone();
    } else {
        window = std::make_unique<QWidget>();
        window->resize(TForm1::OpeningClientSize);
        window->move(269, 134);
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
    // frame (the game draws its larger icon sizes then) is over before the spin is measured.
    QEventLoop settle;
    QTimer::singleShot(SettleMs, &settle, &QEventLoop::quit);
    settle.exec();

    // One spin in real time: from the click until play is offered again.
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    if (game) {
        auto *play = window->findChild<QAbstractButton *>(QStringLiteral("Button1"));
        play->click();
        while (!play->isEnabled())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else if (floor) {
        PacedTimer pace(QStringLiteral("pace"), 1, nullptr);
        QObject::connect(&pace, &PacedTimer::tick, box, [box, &pace] {
            box->tick();
            if (box->ticks() == game::SpinEndsAfter + 2)
                pace.setEnabled(false);
        });
        pace.setEnabled(true);
        while (pace.isEnabled())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
        QTimer::singleShot(3500, app.get(), &QApplication::quit);
        QApplication::exec();
    }
    const double spinCpu = (cpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) / 1e9);

    getrusage(RUSAGE_SELF, &usage);
    std::printf("painted_ns=%lld spin_cpu=%.4f spin_wall_s=%.2f maxrss_kib=%ld\n", painted.at - start, spinCpu,
                double(wall.nsecsElapsed()) / 1e9, usage.ru_maxrss);
    return 0;
}
