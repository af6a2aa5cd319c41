// Writes pictures of the game window as a player sees it (start, mid-spin, a blinking
// win, the MAXI markers) into the folder given as the first argument. On an X11 screen it
// also writes the blinking win as the screen shows it, in the window manager's frame
// (window.png, the picture software centres show).

#include "scriptedrandom.h"
#include "pacedtimer.h"
#include "unit1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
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
    const auto grab = [&](const char *name) {
        const QString path = out.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        if (!form.grab().save(path)) {
            std::fprintf(stderr, "grabwindow: cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
    };
    const auto tick = [&](const char *timer) { emit form.findChild<PacedTimer *>(QLatin1String(timer))->tick(); };
    grab("start");

    form.findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->click();
    grab("maxi-markers");

    random.scriptStop({{{5, 5, 5}, {6, 6, 6}, {1, 3, 4}}});
    form.findChild<QWidget *>(QStringLiteral("Button1"))->setFocus();
    QMetaObject::invokeMethod(form.findChild<QObject *>(QStringLiteral("Button1")), "click");
    for (int i = 0; i < 160; ++i)
        tick("Timer1");
    grab("mid-spin");
    while (form.gameState().spinRunning)
        tick("Timer1");
    tick("Timer4");
    grab("blinking-win");

    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Until the window manager has framed the window, it has its opening size and the
        // screen shows the win.
        QElapsedTimer waited;
        waited.start();
        QRect settled;
        qint64 settledSince = 0;
        while (waited.elapsed() < 5000 && (settled == form.geometry() || waited.elapsed() - settledSince < 700)) {
            if (form.frameGeometry() != settled) {
                settled = form.frameGeometry();
                settledSince = waited.elapsed();
            }
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        form.repaint();
        QApplication::processEvents();
        const QRect frame = form.frameGeometry();
        const QString path = out.filePath(QStringLiteral("window.png"));
        if (frame == form.geometry() || !form.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(path)) {
            std::fprintf(stderr, "grabwindow: no framed window to write as %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
