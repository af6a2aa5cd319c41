// The program's life: it starts only where it can open its window and otherwise says why in
// one line; closing the window in any phase ends the program with status 0 and no
// sanitizer report; an exception escaping an event handler is shown to the player while the
// game goes on; its windows name the installed desktop entry.

#include "gameapplication.h"
#include "unit1.h"
#include "waitfor.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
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
    void windowsNameTheDesktopEntry();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void failureIsShownAndPlayGoesOn();
    void titleComesFromTheProgramName_data();
    void titleComesFromTheProgramName();
};

void TestLifecycle::noUsableDisplayIsOneLine_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("names");
    QTest::newRow("no display") << QStringList() << QStringList() << "DISPLAY";
    QTest::newRow("a display that does not answer") << QStringList{"DISPLAY=:59"} << QStringList() << "DISPLAY=:59";
    QTest::newRow("QT_QPA_PLATFORM=bogus") << QStringList{"QT_QPA_PLATFORM=bogus", "DISPLAY=:59"} << QStringList() << "platform bogus";
    QTest::newRow("-platform bogus") << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList{"-platform", "bogus"} << "platform bogus";
}

// Where the window cannot open, the player reads one line naming what was tried, fit for
// the installed program, and the status is 1, not the toolkit's abort.
void TestLifecycle::noUsableDisplayIsOneLine()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, names);
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const QString &setting : environment)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(HRACI_AUTOMAT), arguments);
    QVERIFY(program.waitForFinished(60'000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(errors.startsWith(QLatin1String("hraci-automat: ")) && errors.count(u'\n') == 1, qPrintable(errors));
    QVERIFY2(errors.contains(names), qPrintable(errors));
    QVERIFY2(!errors.contains(QLatin1String("./scripts")), qPrintable(errors));
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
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
    QTest::newRow("installed") << "/usr/bin/hraci-automat" << "hraci-automat";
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
