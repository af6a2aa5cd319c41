// Writes pictures of the game window as a player sees it (start, mid-spin, a blinking
// win, the MAXI markers) into the folder given as the first argument.

#include "scriptedrandom.h"
#include "pacedtimer.h"
#include "unit1.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>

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
    return 0;
}
