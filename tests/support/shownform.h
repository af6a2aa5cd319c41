#pragma once

// The game window as most window tests start from it: on a scripted source whose first
// twelve draws fill the new game's cells with 1..6, 1..6, shown and exposed; and played as
// time plays it, the timers' ticks fired by hand.

#include "pacedtimer.h"
#include "scriptedrandom.h"
#include "unit1.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace testing {

struct ShownForm
{
    ScriptedRandom random{1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};
    TForm1 form{&random};

    ShownForm()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("the window was not exposed");
    }

    PacedTimer *timer(const char *name) const { return form.findChild<PacedTimer *>(QLatin1String(name)); }

    // Fires the timers as real time would, until none runs or the window closes: the spin
    // timer's ticks with one of the settlement timer's among every 33 (it ticks every
    // 400 ms, the spin timer every 12), then the settlement's and the count-up's. While the
    // game-over question is open, the event loop runs until it is answered.
    void runTimers()
    {
        for (int spinTicks = 1; form.isVisible(); ++spinTicks) {
            if (timer("Timer1")->isEnabled()) {
                emit timer("Timer1")->tick();
                if (spinTicks % 33 == 0 && timer("Timer4")->isEnabled())
                    emit timer("Timer4")->tick(); // settlement ticks during the spin do nothing
            } else if (timer("Timer4")->isEnabled()) {
                emit timer("Timer4")->tick();
            } else if (timer("Timer2")->isEnabled()) {
                emit timer("Timer2")->tick();
            } else if (QApplication::activeModalWidget()) {
                QVERIFY2(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 5000),
                         "nobody answered the question");
            } else {
                break;
            }
        }
    }

    // One spin from the play button, stopping on `stop`, to the last tick of its timers.
    void spin(const Visible &stop)
    {
        random.scriptStop(stop);
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        runTimers();
    }
};

} // namespace testing
