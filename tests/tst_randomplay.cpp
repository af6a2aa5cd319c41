// Long random play on the real window with its invariants checked after every event, and
// two presses of the play button within one turn of the event loop.

#include "randomplay.h"
#include "unit1.h"

#include <QPushButton>
#include <QTest>

class TestRandomPlay : public QObject
{
    Q_OBJECT

private slots:
    void invariantsHoldUnderRandomPlay();
    void twoPressesInOneTurnSpinOnce_data();
    void twoPressesInOneTurnSpinOnce();
};

void TestRandomPlay::invariantsHoldUnderRandomPlay()
{
    constexpr unsigned Seed = 20261215;
    testing::RandomPlay play(Seed);
    const std::string broken = play.play(100'000);
    QVERIFY2(broken.empty(), qPrintable(QStringLiteral("seed %1, %2").arg(Seed).arg(QString::fromStdString(broken))));
    // The stream reached every corner: many spins, the question, and a new window after a No.
    QVERIFY(play.spins() >= 30);
    QVERIFY(play.answers() >= 1);
    qInfo("%ld events, %ld spins, %ld questions answered, %ld windows", play.events(), play.spins(), play.answers(), play.windows());
}

void TestRandomPlay::twoPressesInOneTurnSpinOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double click") << "double click";
    QTest::newRow("Space held down") << "auto-repeat";
    QTest::newRow("Enter and Alt+H together") << "Enter and Alt+H";
}

void TestRandomPlay::twoPressesInOneTurnSpinOnce()
{
    QFETCH(QString, how);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *play = form.findChild<QPushButton *>(QStringLiteral("Button1"));
    QWidget *target = QApplication::focusWidget();
    QCOMPARE(target, play);

    // Queue everything first, then let the event loop deliver it in one go.
    const auto post = [&](QEvent *event) { QCoreApplication::postEvent(target, event); };
    const auto key = [](QEvent::Type type, Qt::Key k, Qt::KeyboardModifiers mods = {}, bool repeat = false) {
        return new QKeyEvent(type, k, mods, QString(), repeat);
    };
    if (how == QLatin1String("double click")) {
        // The two clicks of a double click, with no event processing between them.
        QTest::mouseClick(play, Qt::LeftButton);
        QTest::mouseClick(play, Qt::LeftButton);
    } else if (how == QLatin1String("auto-repeat")) {
        post(key(QEvent::KeyPress, Qt::Key_Space));
        for (int i = 0; i < 5; ++i)
            post(key(QEvent::KeyPress, Qt::Key_Space, {}, true));
        post(key(QEvent::KeyRelease, Qt::Key_Space));
    } else {
        post(key(QEvent::KeyPress, Qt::Key_Return));
        post(key(QEvent::KeyRelease, Qt::Key_Return));
        QTest::keyClick(play, Qt::Key_H, Qt::AltModifier);
    }
    QTest::qWait(250); // long enough for Alt+H's press to come up
    QCOMPARE(form.gameState().Credit, 245);
    QVERIFY(form.gameState().spinRunning);
}

QTEST_MAIN(TestRandomPlay)
#include "tst_randomplay.moc"
