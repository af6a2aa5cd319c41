// The game as the program runs it, closed in a given phase: it starts the application and
// the window as the program does, plays (scripted) into the phase once the window is on
// screen, closes the window there and returns what the event loop returns.
// Usage: closeinphase ready|spinning|settling|counting|asking

#include "framing.h"
#include "gameapplication.h"
#include "pacedtimer.h"
#include "scriptedrandom.h"
#include "unit1.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr testing::Visible LemonsInTheMiddle{{{1, 2, 3}, {1, 1, 1}, {2, 3, 4}}};

} // namespace

int main(int argc, char *argv[])
{
    const char *phases[] = {"ready", "spinning", "settling", "counting", "asking"};
    const char *phase = argc == 2 ? argv[1] : "";
    if (std::find_if(std::begin(phases), std::end(phases), [&](const char *p) { return std::strcmp(p, phase) == 0; })
        == std::end(phases)) {
        std::fputs("usage: closeinphase ready|spinning|settling|counting|asking\n", stderr);
        return 2;
    }
    const auto is = [&](const char *name) { return std::strcmp(phase, name) == 0; };

    GameApplication::prepareToolkit();
    GameApplication app(argc, argv);
    testing::ScriptedRandom random;
    TForm1 Form1(&random);
    bool reached = false;

    const auto tick = [&](const char *name) { emit Form1.findChild<PacedTimer *>(QLatin1String(name))->tick(); };
    const auto spin = [&](const testing::Visible &stop, int ticks = 252) {
        random.scriptStop(stop);
        Form1.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        for (int i = 0; i < ticks; ++i)
            tick("Timer1");
    };
    const auto playIntoThePhaseAndClose = [&] {
        if (is("spinning")) {
            spin(testing::NoWin, 100);
        } else if (is("settling")) {
            spin(LemonsInTheMiddle);
            tick("Timer4"); // the winning line blinks
        } else if (is("counting")) {
            spin(LemonsInTheMiddle);
            while (Form1.gameState().settlementRunning)
                tick("Timer4");
            tick("Timer2");
        } else if (is("asking")) {
            Form1.findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->click();
            // Losing spins until one leaves no credit and asks; the player closes the box,
            // which counts as No and closes the window.
            while (Form1.gameState().Credit > 0) {
                spin(testing::NoWin);
                tick("Timer4");
            }
            QTimer::singleShot(0, [&] {
                reached = Form1.gameState().phase() == game::Phase::Asking;
                if (QWidget *box = QApplication::activeModalWidget())
                    box->close();
            });
            return;
        }
        const game::Phase expected[] = {game::Phase::Ready, game::Phase::Spinning, game::Phase::Settling, game::Phase::Counting};
        reached = Form1.gameState().phase() == expected[std::find_if(std::begin(phases), std::end(phases), is) - std::begin(phases)];
        Form1.close();
    };
    // A player acts on a window they see: the play and the close start once the window is on
    // screen, right after its first frame. Closed in the very pass of the event loop that
    // shows it, the window can leave Qt's Wayland client hanging in its teardown (seen with
    // Qt 6.4: an event thread may quit holding a read the main thread prepared), which no
    // player could do.
    onFirstExposure(&Form1, [&](const QMargins &) { QTimer::singleShot(0, &Form1, playIntoThePhaseAndClose); });
    Form1.show();
    const int status = GameApplication::exec();
    if (!reached) {
        std::fprintf(stderr, "closeinphase: the game never reached the phase '%s'\n", phase);
        return 3;
    }
    return status;
}
