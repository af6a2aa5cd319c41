// Writes pictures of the game window as a player sees it (start, the MAXI markers, mid-spin,
// a blinking win) into the folder given as the first argument. On an X11 screen it also
// writes the pictures software centres show, each as the screen shows it, in the window
// manager's frame: ready.png, the game at rest and ready to play; maxi-win.png, a win on a
// MAXI spin, its symbols drawn larger as they blink; question.png, the question asked when
// the credit is gone.

#include "scriptedrandom.h"
#include "pacedtimer.h"
#include "unit1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    testing::ScriptedRandom random;
    random.push({2, 3, 4, 1, 2, 5, 3, 6, 4, 5, 1, 2});
    TForm1 form(&random);
    form.show();
    const auto save = [&](const QPixmap &picture, const char *name) {
        const QString path = out.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        if (picture.isNull() || !picture.save(path)) {
            std::fprintf(stderr, "grabwindow: cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
    };
    const auto grab = [&](const char *name) { save(form.grab(), name); };
    // The screen where it shows the game window in its frame, with `top` (the window or a
    // box over it) framed too. Until the window manager has framed a new window, it has its
    // opening size and place; it is taken once its frame has kept still for a moment.
    const bool framed = QGuiApplication::platformName() == QLatin1String("xcb");
    const auto grabFramed = [&](QWidget *top, const char *name) {
        if (!framed)
            return;
        QElapsedTimer waited;
        waited.start();
        QRect settled;
        qint64 settledSince = 0;
        while (waited.elapsed() < 5000 && (settled == top->geometry() || waited.elapsed() - settledSince < 700)) {
            if (top->frameGeometry() != settled) {
                settled = top->frameGeometry();
                settledSince = waited.elapsed();
            }
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (settled == top->geometry()) {
            std::fprintf(stderr, "grabwindow: no framed window to write as %s.png\n", name);
            std::exit(1);
        }
        form.repaint();
        top->repaint();
        QApplication::processEvents();
        const QRect frame = form.frameGeometry().united(top->frameGeometry());
        save(form.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()), name);
    };
    const auto tick = [&](const char *timer) { emit form.findChild<PacedTimer *>(QLatin1String(timer))->tick(); };
    const auto spin = [&](const testing::Visible &stop) {
        random.scriptStop(stop);
        QMetaObject::invokeMethod(form.findChild<QObject *>(QStringLiteral("Button1")), "click");
    };
    grab("start");
    grabFramed(&form, "ready");

    form.findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->click();
    grab("maxi-markers");

    form.findChild<QWidget *>(QStringLiteral("Button1"))->setFocus();
    spin({{{5, 5, 5}, {6, 6, 6}, {1, 3, 4}}});
    for (int i = 0; i < 160; ++i)
        tick("Timer1");
    grab("mid-spin");
    while (form.gameState().spinRunning)
        tick("Timer1");
    tick("Timer4");
    grab("blinking-win");
    grabFramed(&form, "maxi-win");
    if (!framed)
        return 0;

    // Played out, losing every spin, until the game asks whether to play again.
    while (form.gameState().settlementRunning)
        tick("Timer4");
    while (form.gameState().countUpRunning)
        tick("Timer2");
    while (!form.gameState().questionPending) {
        spin(testing::NoWin);
        while (form.gameState().spinRunning)
            tick("Timer1");
        while (form.gameState().settlementRunning)
            tick("Timer4");
    }
    auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!question) {
        std::fputs("grabwindow: the game asks no question at the end\n", stderr);
        return 1;
    }
    grabFramed(question, "question");
    return 0;
}
