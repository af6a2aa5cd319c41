// The program's life: it starts only where it can open its window and otherwise says why in
// a line of its own; its command line follows the toolkit's conventions, and help and the version
// need no display; closing the window in any phase ends the program with status 0 and no
// sanitizer report; an exception escaping an event handler is shown to the player while the
// game goes on; its windows name the installed desktop entry.

#include "gameapplication.h"
#include "unit1.h"
#include "waitfor.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

class TestLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void noUsableDisplayIsOneLine_data();
    void noUsableDisplayIsOneLine();
    void commandLine_data();
    void commandLine();
    void toolkitOptionsStillPlay();
    void windowsNameTheDesktopEntry();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void failureIsShownAndPlayGoesOn();
    void titleComesFromTheProgramName_data();
    void titleComesFromTheProgramName();
};

namespace {

struct Run
{
    int status = -1;
    QString output;
    QString errors;
};

// The built game started as a player would, without a display of the caller's: only the
// settings given ("NAME=VALUE", an empty value removes NAME) name one.
Run runGame(const QStringList &environment, const QStringList &arguments)
{
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const QString &setting : environment) {
        if (setting.endsWith(u'='))
            env.remove(setting.chopped(1));
        else
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(HRACI_AUTOMAT), arguments);
    if (!program.waitForFinished(60'000) || program.exitStatus() != QProcess::NormalExit)
        return {};
    return {program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
            QString::fromLocal8Bit(program.readAllStandardError())};
}

} // namespace

void TestLifecycle::noUsableDisplayIsOneLine_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("names");
    QTest::addColumn<bool>("alone"); // no display is named: the game's line is the only one
    QTest::newRow("no display") << QStringList() << QStringList() << "DISPLAY" << true;
    QTest::newRow("a display that does not answer") << QStringList{"DISPLAY=:59"} << QStringList() << "DISPLAY=:59" << false;
    QTest::newRow("QT_QPA_PLATFORM=bogus") << QStringList{"QT_QPA_PLATFORM=bogus", "DISPLAY=:59"} << QStringList() << "platform bogus"
                                           << false;
    QTest::newRow("-platform bogus") << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{"-platform", "bogus"}
                                     << "platform bogus" << false;
    // A Wayland display named in a session without a runtime folder is none: libwayland
    // would look for it there and complain in words of its own.
    QTest::newRow("a Wayland display, no runtime folder") << QStringList{"WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR="}
                                                          << QStringList() << "WAYLAND_DISPLAY=wayland-0" << true;
    // A toolkit's option is not a wrong one; there is just no display to use it on.
    QTest::newRow("no display, -style fusion") << QStringList() << QStringList{"-style", "fusion"} << "DISPLAY" << true;
    QTest::newRow("a display that does not answer, -style fusion") << QStringList{"DISPLAY=:59"} << QStringList{"-style", "fusion"}
                                                                   << "DISPLAY=:59" << false;
    // Nor is one of X11's own, which the display takes once it opens; its -display is the
    // display tried, whether DISPLAY is set or not.
    QTest::newRow("a display that does not answer, -display :58 -sync") << QStringList{"DISPLAY=:59"}
                                                                        << QStringList{"-display", ":58", "-sync"} << "-display :58"
                                                                        << false;
    QTest::newRow("no DISPLAY, -display :58") << QStringList() << QStringList{"-display", ":58"} << "-display :58" << false;
    // Where X11 may open the window, what it leaves of the command line is judged once it
    // has opened its display: here it cannot.
    QTest::newRow("a display that does not answer, unknown option") << QStringList{"DISPLAY=:59"} << QStringList{"--bogus"}
                                                                    << "DISPLAY=:59" << false;
}

// Where the window cannot open, the player reads a line of the game's naming what was tried,
// fit for the installed program, after anything the toolkit says, and the status is 1, not
// the toolkit's abort.
void TestLifecycle::noUsableDisplayIsOneLine()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, names);
    QFETCH(bool, alone);
    const Run run = runGame(environment, arguments);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.errors.endsWith(u'\n'), qPrintable(run.errors));
    const QString ours = run.errors.section(u'\n', -2, -2);
    QVERIFY2(ours.startsWith(QLatin1String("hraci-automat: ")), qPrintable(run.errors));
    QVERIFY2(!alone || run.errors.count(u'\n') == 1, qPrintable(run.errors));
    QVERIFY2(ours.contains(names), qPrintable(run.errors));
    QVERIFY2(!run.errors.contains(QLatin1String("./scripts")), qPrintable(run.errors));
    QCOMPARE(run.output, QString());
}

void TestLifecycle::commandLine_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output"); // a pattern the whole standard output must match
    QTest::addColumn<QString>("errors"); // the whole standard error, exactly

    const QStringList none;
    const QStringList display{"QT_QPA_PLATFORM=offscreen"};
    const QString version = QRegularExpression::escape(QStringLiteral("hraci-automat " HA_VERSION "\n"));
    QTest::newRow("--version, no display") << none << QStringList{"--version"} << 0 << version << "";
    QTest::newRow("-v, on a display") << display << QStringList{"-v"} << 0 << version << "";
    // The platform named is not opened to print the version.
    QTest::newRow("--version with an unusable platform") << none << QStringList{"-platform", "bogus", "--version"} << 0
                                                         << version << "";
    const QString help = QStringLiteral("Usage: \\S*hraci-automat \\[options\\]\n(.*\n)*");
    // The keys in one line, and where to read more.
    QTest::newRow("--help, no display") << none << QStringList{"--help"} << 0
                                        << help + "Keys: .*Alt\\+H.*Ctrl\\+Q.*\n(.*\n)*.*man hraci-automat\n(.*\n)*  -v, --version .*\n(.*\n)*"
                                        << "";
    QTest::newRow("-h, on a display") << display << QStringList{"-h"} << 0 << help + "  --help-all .*\n(.*\n)*" << "";
    // The toolkit's options are listed by the toolkit.
    QTest::newRow("--help-all, no display") << none << QStringList{"--help-all"} << 0
                                            << help + "  --platform <.*\n(.*\n)*  --reverse .*\n(.*\n)*" << "";

    const QString wrong = QStringLiteral("hraci-automat: unknown option 'bogus' (see --help)\n");
    QTest::newRow("unknown option, on a display") << display << QStringList{"--bogus"} << 2 << "" << wrong;
    QTest::newRow("unknown option, no display") << none << QStringList{"--bogus"} << 2 << "" << wrong;
    // Where X11 cannot be the platform, the command line is judged before any display.
    QTest::newRow("unknown option, -platform bogus") << display << QStringList{"-platform", "bogus", "--bogus"} << 2 << "" << wrong;
    // A bare machine: an ASCII character type and no runtime folder, which the toolkit would
    // otherwise remark on.
    QTest::newRow("unknown option, on a display, bare machine")
        << QStringList{"QT_QPA_PLATFORM=offscreen", "LC_ALL=C", "XDG_RUNTIME_DIR="} << QStringList{"--bogus"} << 2 << ""
        << wrong;
    QTest::newRow("unknown option beside help") << none << QStringList{"--help", "--bogus"} << 2 << "" << wrong;
    // The toolkit takes its own options first; only the game's wrong one is named.
    QTest::newRow("toolkit's options, then a wrong one") << display << QStringList{"-reverse", "-style", "fusion", "--bogus"} << 2
                                                         << "" << wrong;
    QTest::newRow("an argument") << display << QStringList{"extra"} << 2 << ""
                                 << "hraci-automat: unexpected argument 'extra' (see --help)\n";
}

// Qt's conventions: help and the version are printed with status 0, where there is no
// display too; a wrong command line is one line and status 2, and opens no window.
void TestLifecycle::commandLine()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    const Run run = runGame(environment, arguments);
    QVERIFY2(run.status == status, qPrintable(QStringLiteral("status %1: %2").arg(run.status).arg(run.errors)));
    QCOMPARE(run.errors, errors);
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(output));
    QVERIFY(pattern.isValid());
    QVERIFY2(pattern.match(run.output).hasMatch(), qPrintable(run.output));
}

// The toolkit's own options still reach it: the game plays with them until it is closed.
void TestLifecycle::toolkitOptionsStillPlay()
{
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(HRACI_AUTOMAT), {"-platform", "offscreen", "-style", "fusion", "-reverse"});
    QVERIFY(program.waitForStarted());
    QVERIFY2(!program.waitForFinished(2'000), program.readAllStandardError().constData());
    program.kill();
    program.waitForFinished();
}

// Docks and task switchers match a running window to its menu entry by the entry's file
// name: the X11 window class and the Wayland app id must be exactly that.
void TestLifecycle::windowsNameTheDesktopEntry()
{
    const QFileInfo entry(QStringLiteral(DESKTOP_ENTRY));
    QVERIFY(entry.isFile());
    QCOMPARE(entry.suffix(), QStringLiteral("desktop"));
    QCOMPARE(QGuiApplication::desktopFileName(), entry.completeBaseName());
    QCOMPARE(QCoreApplication::applicationName(), entry.completeBaseName());
}

void TestLifecycle::closingEndsTheProgram_data()
{
    QTest::addColumn<QString>("phase");
    for (const char *phase : {"ready", "spinning", "settling", "counting", "asking"})
        QTest::newRow(phase) << QString::fromLatin1(phase);
}

void TestLifecycle::closingEndsTheProgram()
{
    QFETCH(QString, phase);
    QTemporaryDir runtime;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(CLOSEINPHASE), {phase});
    QVERIFY(program.waitForFinished(60'000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, qPrintable(errors));
    // A sanitizer report, or any complaint from Qt, would show here.
    QVERIFY2(!errors.contains(QLatin1String("Sanitizer")) && !errors.contains(QLatin1String("runtime error")), qPrintable(errors));
}

void TestLifecycle::failureIsShownAndPlayGoesOn()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QString shown, title;
    QTimer::singleShot(0, &form, [] { throw std::runtime_error("Časovač nelze spustit."); });
    // The box comes up inside the failed event; read it and dismiss it as a player would.
    QTimer::singleShot(50, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->text();
        title = box->windowTitle();
        QCOMPARE(box->icon(), QMessageBox::Critical);
        box->button(QMessageBox::Ok)->click();
    });
    WAIT_COMPARE(shown, QStringLiteral("Časovač nelze spustit."));
    QCOMPARE(title, GameApplication::title(QCoreApplication::applicationFilePath()));

    // Nothing crossed the event loop: the game still plays.
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(form.gameState().Credit, 245);
}

void TestLifecycle::titleComesFromTheProgramName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed") << "/usr/games/hraci-automat" << "hraci-automat";
    QTest::newRow("capital first, rest lowered") << "/opt/Hry/HRACI-Automat" << "Hraci-automat";
    QTest::newRow("cut at the first full stop") << "./Automat.v2.bin" << "Automat";
}

void TestLifecycle::titleComesFromTheProgramName()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(GameApplication::title(path), title);
}

int main(int argc, char *argv[])
{
    GameApplication app(argc, argv);
    TestLifecycle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lifecycle.moc"
