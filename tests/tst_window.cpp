// The game window as a player meets it, offscreen: what it shows at start-up, whole
// spins driven by clicks and keys with the timers' ticks fired by hand, the line markers,
// the game-over question and its answers, a spin played by the timers on their own, the
// fixed layout, and its colours on a dark desktop.

#include "imagelist.h"
#include "pacedtimer.h"
#include "pictures.h"
#include "reelbox.h"
#include "scriptedrandom.h"
#include "shownform.h"
#include "unit1.h"
#include "waitfor.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>

#include <algorithm>

using namespace game;
using testing::NoWin;
using testing::Visible;

Q_DECLARE_METATYPE(testing::Visible)

namespace {

// The window on a scripted source, shown and active.
struct Window : testing::ShownForm
{
    Window()
    {
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("the window did not become active");
    }
    template<typename T = QWidget>
    T *find(const QString &name) const { return form.findChild<T *>(name); }
    QLabel *label(const QString &name) const { return find<QLabel>(name); }
    const ReelBox::Picture &picture(int image) const
    {
        return find<ReelBox>(QStringLiteral("GroupBox1"))->picture(image);
    }
    QPushButton *play() const { return find<QPushButton>(QStringLiteral("Button1")); }
    QRadioButton *mini() const { return find<QRadioButton>(QStringLiteral("RadioButton1")); }
    QRadioButton *maxi() const { return find<QRadioButton>(QStringLiteral("RadioButton2")); }
    QString credit() const { return label(QStringLiteral("Label1"))->text(); }

    // The line markers that show their picture.
    QList<QLabel *> visibleMarkers() const
    {
        QList<QLabel *> shown;
        for (int i = 13; i <= 22; ++i) {
            if (QLabel *marker = label(QStringLiteral("Image%1").arg(i)); marker->isVisibleTo(&form) && !marker->pixmap().isNull())
                shown << marker;
        }
        return shown;
    }
};

// Contrast of two colours as the accessibility guidelines define it, 1 to 21.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// A desktop palette of the dark kind: light texts on dark grounds.
QPalette darkDesktop()
{
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::Highlight, QColor(21, 83, 158));
    dark.setColor(QPalette::Base, QColor(36, 36, 36));
    return dark;
}

// Answers the question box as soon as it opens.
void answerWhenAsked(const std::function<void(QMessageBox *)> &answer)
{
    QTimer::singleShot(0, [answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        answer(box);
    });
}

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void startUp();
    void spinEndToEnd_data();
    void spinEndToEnd();
    void markersFollowTheBet();
    void gameOverQuestion_data();
    void gameOverQuestion();
    void timersPlayASpinOnTheirOwn();
    void switchingOnARunningTimerChangesNothing();
    void keyboard_data();
    void keyboard();
    void ctrlQCloses_data();
    void ctrlQCloses();
    void tabVisitsPlayAndCheckedBetOnly_data();
    void tabVisitsPlayAndCheckedBetOnly();
    void shrinkingScrollsAndNothingMoves();
    void separatorsCoverTheirGaps_data();
    void separatorsCoverTheirGaps();
    void creditShowsItsSignWhileCountingUp();
    void sameColoursOnADarkDesktop();
    void iconsForTitleBarAndDock();
    void textsFitTheirControls_data();
    void textsFitTheirControls();
};

void TestWindow::startUp()
{
    Window w;
    QCOMPARE(w.credit(), QStringLiteral("250"));
    QCOMPARE(w.form.windowTitle(), QStringLiteral("Hrací automat by Zubelin - " HA_HOMEPAGE));
    // It opens with room around the controls: at its outer size where the platform reports
    // a frame (the offscreen one does), else at its opening client size.
    const QMargins frame = w.form.windowHandle()->frameMargins();
    QCOMPARE(w.form.size(), frame.isNull() ? TForm1::OpeningClientSize : TForm1::OpeningOuterSize.shrunkBy(frame));
    QCOMPARE(w.form.viewport()->size(), w.form.size());
    QVERIFY(!w.form.horizontalScrollBar()->isVisible() && !w.form.verticalScrollBar()->isVisible());
    QCOMPARE(w.visibleMarkers(), (QList<QLabel *>{w.label(QStringLiteral("Image13")), w.label(QStringLiteral("Image14"))}));
    QVERIFY(w.mini()->isChecked() && !w.maxi()->isChecked());
    QCOMPARE(QApplication::focusWidget(), w.play());
    QVERIFY(w.play()->isEnabled() && w.mini()->isEnabled() && w.maxi()->isEnabled());
    for (const char *timer : {"Timer1", "Timer4", "Timer2"})
        QVERIFY(!w.timer(timer)->isEnabled());
    // The reels show the new game's cells.
    for (int image = 1; image <= Cells; ++image) {
        const int cell = cellOfPicture(image);
        QCOMPARE(w.picture(image).geometry,
                 QRect(ReelBox::reelLeft(reelOf(cell)), homeTop(rowOf(cell)), CellSize, CellSize));
        QCOMPARE(w.picture(image).entry, (cell - 1) % 6 + 1);
    }
}

void TestWindow::spinEndToEnd_data()
{
    QTest::addColumn<bool>("maxi");
    QTest::addColumn<Visible>("stop");
    QTest::addColumn<QString>("afterStake");
    QTest::addColumn<QString>("atEnd");
    QTest::newRow("MINI, no win") << false << NoWin << "245" << "245";
    QTest::newRow("MINI, Cherries in the middle") << false << Visible{{{1, 2, 3}, {5, 5, 5}, {2, 3, 4}}} << "245" << "365";
    QTest::newRow("MAXI, Sevens on top and Lemons below") << true << Visible{{{6, 6, 6}, {1, 2, 3}, {1, 1, 1}}} << "230" << "540";
}

void TestWindow::spinEndToEnd()
{
    QFETCH(bool, maxi);
    QFETCH(Visible, stop);
    QFETCH(QString, afterStake);
    QFETCH(QString, atEnd);
    Window w;
    if (maxi)
        QTest::mouseClick(w.maxi(), Qt::LeftButton);
    w.random.scriptStop(stop);
    QTest::mouseClick(w.play(), Qt::LeftButton);
    QCOMPARE(w.credit(), afterStake);
    QVERIFY(!w.play()->isEnabled() && !w.mini()->isEnabled() && !w.maxi()->isEnabled());
    QVERIFY(w.timer("Timer1")->isEnabled() && w.timer("Timer4")->isEnabled());

    // Mid-spin the reels slide under the box's clip, the separators over them.
    for (int tick = 0; tick < 100; ++tick)
        emit w.timer("Timer1")->tick();
    QCOMPARE(w.picture(4).geometry.top(), 91 + 16);
    QCOMPARE(w.find(QStringLiteral("GroupBox1"))->childAt(93, 150), w.label(QStringLiteral("Image23")));

    w.runTimers();
    QCOMPARE(w.credit(), atEnd);
    QVERIFY(w.play()->isEnabled() && w.mini()->isEnabled() && w.maxi()->isEnabled());
    for (int row = 1; row <= 3; ++row) {
        for (int reel = 1; reel <= Reels; ++reel) {
            const ReelBox::Picture &picture = w.picture(pictureOf(cellOf(row, reel)));
            QCOMPARE(picture.geometry.topLeft(), QPoint(ReelBox::reelLeft(reel), homeTop(row)));
            QCOMPARE(picture.entry, stop[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(reel - 1)]);
        }
    }
}

void TestWindow::markersFollowTheBet()
{
    Window w;
    QTest::mouseClick(w.maxi(), Qt::LeftButton);
    QCOMPARE(w.visibleMarkers().size(), 10);
    QTest::mouseClick(w.maxi(), Qt::LeftButton); // already checked: nothing changes
    QCOMPARE(w.visibleMarkers().size(), 10);
    QTest::mouseClick(w.mini(), Qt::LeftButton);
    QCOMPARE(w.visibleMarkers().size(), 2);
    QTest::mouseClick(w.maxi(), Qt::LeftButton);

    // MAXI losing spins down to 10 Kč: MINI is forced and the markers go.
    for (int spin = 0; spin < 12; ++spin)
        w.spin(NoWin);
    QCOMPARE(w.credit(), QStringLiteral("10"));
    QVERIFY(w.mini()->isChecked() && !w.maxi()->isEnabled());
    QCOMPARE(w.visibleMarkers().size(), 2);
    QTest::mouseClick(w.maxi(), Qt::LeftButton); // disabled: no effect
    QVERIFY(w.mini()->isChecked());
}

void TestWindow::gameOverQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("playsOn");
    QTest::newRow("Yes") << "Yes" << true;
    QTest::newRow("Enter: Yes is the default") << "Enter" << true;
    QTest::newRow("No") << "No" << false;
    QTest::newRow("Esc") << "Esc" << false;
    QTest::newRow("the box closed") << "close" << false;
    QTest::newRow("Ctrl+Q waits for the answer, then Yes") << "Ctrl+Q" << true;
}

void TestWindow::gameOverQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, playsOn);
    Window w;
    QTest::mouseClick(w.maxi(), Qt::LeftButton);
    for (int spin = 0; spin < 12; ++spin)
        w.spin(NoWin); // down to 10 Kč, MINI forced
    w.spin(NoWin);
    QCOMPARE(w.credit(), QStringLiteral("5"));

    QString text, title;
    bool yesIsDefault = false;
    answerWhenAsked([&](QMessageBox *box) {
        text = box->text();
        title = box->windowTitle();
        yesIsDefault = box->defaultButton() == box->button(QMessageBox::Yes);
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
        QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("&No"));
        if (answer == QLatin1String("Yes"))
            box->button(QMessageBox::Yes)->click();
        else if (answer == QLatin1String("No"))
            box->button(QMessageBox::No)->click();
        else if (answer == QLatin1String("Enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (answer == QLatin1String("Esc"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (answer == QLatin1String("Ctrl+Q")) {
            QTest::keyClick(box, Qt::Key_Q, Qt::ControlModifier);
            QVERIFY(box->isVisible() && w.form.isVisible());
            box->button(QMessageBox::Yes)->click();
        } else
            box->close();
    });
    w.spin(NoWin);
    QCOMPARE(text, QStringLiteral("Prohral/a si!\nChceš zkusit štěstí znovu?"));
    QCOMPARE(title, QStringLiteral("Information"));
    QVERIFY(yesIsDefault);
    QCOMPARE(w.form.isVisible(), playsOn);
    // The box is a window of its own; no widget of the game window becomes one, which
    // would lay a native window over the form for the rest of the run.
    for (const QWidget *widget : w.form.findChildren<QWidget *>())
        QVERIFY2(widget->isWindow() || !widget->testAttribute(Qt::WA_NativeWindow), qPrintable(widget->objectName()));
    if (playsOn) {
        QCOMPARE(w.credit(), QStringLiteral("250"));
        QVERIFY(w.play()->isEnabled() && w.maxi()->isEnabled() && w.mini()->isChecked());
    }
}

// Left to real time, the window's own timers play a winning spin to its end: the reels
// stop on their symbols, the line blinks and ends plain, the win counts in, and play is
// offered again. Guards a timer that never starts, never stops or ticks for another.
void TestWindow::timersPlayASpinOnTheirOwn()
{
    Window w;
    const Visible lemonsInTheMiddle{{{1, 2, 3}, {1, 1, 1}, {2, 3, 4}}};
    w.random.scriptStop(lemonsInTheMiddle);
    QTest::mouseClick(w.play(), Qt::LeftButton);
    QCOMPARE(w.credit(), QStringLiteral("245"));
    // About 3 s of turning reels, 4 s of blinking and a moment of counting.
    QVERIFY(QTest::qWaitFor([&w] { return w.play()->isEnabled(); }, 30'000));
    QCOMPARE(w.credit(), QStringLiteral("255"));
    for (const char *timer : {"Timer1", "Timer4", "Timer2"})
        QVERIFY2(!w.timer(timer)->isEnabled(), timer);
    for (int row = 1; row <= 3; ++row) {
        for (int reel = 1; reel <= Reels; ++reel) {
            const ReelBox::Picture &picture = w.picture(pictureOf(cellOf(row, reel)));
            QCOMPARE(picture.geometry.topLeft(), QPoint(ReelBox::reelLeft(reel), homeTop(row)));
            QCOMPARE(picture.entry, lemonsInTheMiddle[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(reel - 1)]);
        }
    }
}

// Switching on a timer that is on does not start its interval again.
void TestWindow::switchingOnARunningTimerChangesNothing()
{
    PacedTimer slow(QStringLiteral("slow"), 400, nullptr);
    slow.setEnabled(true);
    QTest::qWait(60);
    slow.setEnabled(true);
    QVERIFY2(slow.remainingTime() <= 345, "the running interval was restarted");
    slow.setEnabled(false);
    QVERIFY(!slow.isEnabled());
}

void TestWindow::keyboard_data()
{
    QTest::addColumn<bool>("focusOnBet");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("spins");
    QTest::newRow("Space on the play button") << false << int(Qt::Key_Space) << 0 << true;
    QTest::newRow("Enter on the play button") << false << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("Alt+H anywhere") << true << int(Qt::Key_H) << int(Qt::AltModifier) << true;
    QTest::newRow("Enter elsewhere: no default button") << true << int(Qt::Key_Return) << 0 << false;
}

void TestWindow::keyboard()
{
    QFETCH(bool, focusOnBet);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, spins);
    Window w;
    if (focusOnBet)
        w.mini()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // A shortcut presses the button visibly first, and clicks when the press ends.
    if (modifiers)
        WAIT_COMPARE(w.credit(), QStringLiteral("245"));
    QCOMPARE(w.credit(), spins ? QStringLiteral("245") : QStringLiteral("250"));
    QCOMPARE(w.timer("Timer1")->isEnabled(), spins);
    if (spins) {
        // Once the spin is over, the play button has the keyboard again.
        w.runTimers();
        QCOMPARE(QApplication::focusWidget(), w.play());
    }
}

void TestWindow::ctrlQCloses_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("the play button focused") << "play";
    QTest::newRow("the checked bet focused") << "bet";
    QTest::newRow("the reels turning") << "spin";
}

// Ctrl+Q closes the window as its close button does, whatever has the focus.
void TestWindow::ctrlQCloses()
{
    QFETCH(QString, when);
    Window w;
    if (when == QLatin1String("bet"))
        w.mini()->setFocus();
    else if (when == QLatin1String("spin"))
        QTest::mouseClick(w.play(), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.form, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!w.form.isVisible());
}

void TestWindow::tabVisitsPlayAndCheckedBetOnly_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("checkedBet");
    QTest::newRow("start-up, Tab") << "" << int(Qt::Key_Tab) << "RadioButton1";
    QTest::newRow("start-up, Shift+Tab") << "" << int(Qt::Key_Backtab) << "RadioButton1";
    QTest::newRow("MAXI clicked") << "click MAXI" << int(Qt::Key_Tab) << "RadioButton2";
    QTest::newRow("MAXI clicked, Shift+Tab") << "click MAXI" << int(Qt::Key_Backtab) << "RadioButton2";
    QTest::newRow("MINI clicked after MAXI") << "click MAXI + click MINI" << int(Qt::Key_Tab) << "RadioButton1";
    QTest::newRow("arrow key to MAXI") << "arrow down" << int(Qt::Key_Tab) << "RadioButton2";
    QTest::newRow("arrow key back to MINI") << "arrow down + arrow up" << int(Qt::Key_Backtab) << "RadioButton1";
    QTest::newRow("the game checks MINI, MAXI disabled") << "down to 10 Kč" << int(Qt::Key_Tab) << "RadioButton1";
    QTest::newRow("the game checks MINI, Shift+Tab") << "down to 10 Kč" << int(Qt::Key_Backtab) << "RadioButton1";
    QTest::newRow("after Yes") << "game over then Yes" << int(Qt::Key_Tab) << "RadioButton1";
}

// Tab and Shift+Tab alternate between the play button and the checked bet, however that
// bet came to be checked; the unchecked one is never visited.
void TestWindow::tabVisitsPlayAndCheckedBetOnly()
{
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(QString, checkedBet);
    Window w;
    for (const QString &step : before.split(QStringLiteral(" + "), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("click MAXI")) {
            QTest::mouseClick(w.maxi(), Qt::LeftButton);
        } else if (step == QLatin1String("click MINI")) {
            QTest::mouseClick(w.mini(), Qt::LeftButton);
        } else if (step.startsWith(QLatin1String("arrow"))) {
            if (QApplication::focusWidget() == w.play())
                QTest::keyClick(w.play(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), step.endsWith(QLatin1String("down")) ? Qt::Key_Down : Qt::Key_Up);
        } else {
            QTest::mouseClick(w.maxi(), Qt::LeftButton);
            for (int spin = 0; spin < 12; ++spin)
                w.spin(NoWin); // 10 Kč: the game checks MINI and disables MAXI
            if (step == QLatin1String("game over then Yes")) {
                w.spin(NoWin);
                answerWhenAsked([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
                w.spin(NoWin);
                QCOMPARE(w.credit(), QStringLiteral("250"));
                // The window system gives the game window back its activation when the box goes.
                w.form.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&w.form));
                QCOMPARE(QApplication::focusWidget(), w.play());
            }
        }
    }
    QWidget *bet = w.find(checkedBet);
    QVERIFY(qobject_cast<QRadioButton *>(bet)->isChecked());

    QWidget *start = QApplication::focusWidget();
    QVERIFY(start == w.play() || start == bet);
    QList<QWidget *> visited, expected;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        visited << QApplication::focusWidget();
        expected << ((i % 2 == 0) == (start == w.play()) ? bet : w.play());
    }
    QCOMPARE(visited, expected);
}

void TestWindow::shrinkingScrollsAndNothingMoves()
{
    Window w;
    w.form.resize(300, 200);
    WAIT_VERIFY(w.form.horizontalScrollBar()->isVisible() && w.form.verticalScrollBar()->isVisible());
    w.form.horizontalScrollBar()->setValue(w.form.horizontalScrollBar()->maximum());
    QCOMPARE(w.play()->geometry(), QRect(464, 264, 81, 81));
    QCOMPARE(w.find(QStringLiteral("GroupBox1"))->geometry(), QRect(24, 24, 283, 273));
    w.form.resize(TForm1::ClientSize);
    WAIT_VERIFY(!w.form.horizontalScrollBar()->isVisible() && !w.form.verticalScrollBar()->isVisible());
    w.form.resize(TForm1::ClientSize - QSize(1, 0)); // a pixel narrower than the controls
    WAIT_VERIFY(w.form.horizontalScrollBar()->isVisible());
}

void TestWindow::separatorsCoverTheirGaps_data()
{
    QTest::addColumn<int>("spinTicks");
    QTest::addColumn<int>("moveImage24");
    QTest::addColumn<bool>("covered");
    QTest::newRow("at rest") << 0 << 0 << true;
    QTest::newRow("mid-spin") << 100 << 0 << true;
    QTest::newRow("Image24 moved 3 px: white shows") << 0 << 3 << false;
}

// The gaps between the reels (box columns 91..95 and 187..191) show silver over the whole
// height of the box, read from what the window paints.
void TestWindow::separatorsCoverTheirGaps()
{
    QFETCH(int, spinTicks);
    QFETCH(int, moveImage24);
    QFETCH(bool, covered);
    Window w;
    if (spinTicks) {
        QTest::mouseClick(w.play(), Qt::LeftButton);
        for (int tick = 0; tick < spinTicks; ++tick)
            emit w.timer("Timer1")->tick();
    }
    QWidget *strip = w.find(QStringLiteral("Image24"));
    strip->move(strip->pos() + QPoint(moveImage24, 0));

    QWidget *box = w.find(QStringLiteral("GroupBox1"));
    const QImage shown = w.form.grab().toImage();
    const int ratio = qRound(shown.devicePixelRatio()); // every device pixel of the gaps
    const QPoint origin = box->mapTo(&w.form, QPoint(0, 0)) * ratio;
    int wrong = 0;
    for (const int gapLeft : {91, 187}) {
        for (int x = gapLeft * ratio; x < (gapLeft + artwork::SeparatorWidth) * ratio; ++x) {
            for (int y = 0; y < box->height() * ratio; ++y)
                wrong += shown.pixelColor(origin + QPoint(x, y)) != QColor(192, 192, 192);
        }
    }
    QCOMPARE(wrong == 0, covered);
}

// Below zero the credit keeps its minus sign, whole, through a count-up to 0.
void TestWindow::creditShowsItsSignWhileCountingUp()
{
    Window w;
    const Visible lemonsOnTop{{{1, 1, 1}, {2, 3, 4}, {3, 4, 5}}};
    QTest::mouseClick(w.maxi(), Qt::LeftButton);
    for (int spin = 0; spin < 11; ++spin)
        w.spin(NoWin);
    QTest::mouseClick(w.mini(), Qt::LeftButton);
    w.spin(NoWin);
    w.spin(NoWin);
    QTest::mouseClick(w.maxi(), Qt::LeftButton);
    w.spin(lemonsOnTop); // from 20 Kč: 0, then 10
    QCOMPARE(w.credit(), QStringLiteral("10"));

    w.random.scriptStop(lemonsOnTop);
    QTest::mouseClick(w.play(), Qt::LeftButton);
    while (w.timer("Timer1")->isEnabled() || w.timer("Timer4")->isEnabled())
        emit w.timer(w.timer("Timer1")->isEnabled() ? "Timer1" : "Timer4")->tick();
    QLabel *credit = w.label(QStringLiteral("Label1"));
    QStringList shown{w.credit()};
    while (w.timer("Timer2")->isEnabled()) {
        QVERIFY2(credit->width() >= credit->fontMetrics().horizontalAdvance(w.credit()), qPrintable(w.credit()));
        emit w.timer("Timer2")->tick();
        shown << w.credit();
    }
    QStringList expected;
    for (int amount = -10; amount <= 0; ++amount)
        expected << QString::number(amount);
    QCOMPARE(shown, expected);
}

// The form keeps the standard light scheme on a dark desktop: it looks exactly as on a
// light one, and every text stands out from its ground by at least 4.5 : 1.
void TestWindow::sameColoursOnADarkDesktop()
{
    const auto grabbed = [] {
        Window w;
        w.form.findChild<QWidget *>(QStringLiteral("RadioButton1"))->setFocus(); // the focus frame too
        return w.form.grab().toImage();
    };
    const QImage onLight = grabbed();
    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(darkDesktop());
    const QImage onDark = grabbed();
    Window w;
    QApplication::setPalette(desktop);
    QVERIFY(onLight == onDark);

    // Every colour is the form's own: none is left for the desktop to fill in.
    const QPalette form = w.find(QStringLiteral("ClientArea"))->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role != QPalette::NoRole)
                QVERIFY2(form.isBrushSet(group, QPalette::ColorRole(role)), qPrintable(QString::number(role)));
        }
    }

    const struct { const char *name; QPalette::ColorRole text, ground; } texts[] = {
        {"Button1", QPalette::ButtonText, QPalette::Button},
        {"RadioButton1", QPalette::WindowText, QPalette::Window},
        {"RadioButton2", QPalette::WindowText, QPalette::Window},
        {"Label2", QPalette::WindowText, QPalette::Window},
    };
    for (const auto &text : texts) {
        const QPalette &colours = w.find(QLatin1String(text.name))->palette();
        QVERIFY2(contrast(colours.color(text.text), colours.color(text.ground)) >= 4.5, text.name);
    }
}

// The window shows the game's icon in every size: the title bar's thin seven at 16 x 16 and
// the larger ones (those come once the window is up).
void TestWindow::iconsForTitleBarAndDock()
{
    Window w;
    QList<QSize> sizes;
    for (const int size : artwork::ApplicationIconSizes)
        sizes << QSize(size, size);
    WAIT_COMPARE(w.form.windowIcon().availableSizes(), sizes);
    const QIcon icon = w.form.windowIcon();
    const QIcon expected = artwork::applicationIcon();
    const auto rgba = [](const QPixmap &pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); };
    for (const int size : artwork::ApplicationIconSizes)
        QCOMPARE(rgba(icon.pixmap(size)), rgba(expected.pixmap(size)));
}

void TestWindow::textsFitTheirControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("play") << "Button1" << "&HRÁT";
    QTest::newRow("MINI") << "RadioButton1" << "MINI sázka  (5Kč)";
    QTest::newRow("MAXI") << "RadioButton2" << "MAXI sázka (20Kč)";
    QTest::newRow("Kč") << "Label2" << "Kč";
}

void TestWindow::textsFitTheirControls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    Window w;
    QWidget *control = w.find(name);
    const QString shown = control->property("text").toString();
    QCOMPARE(shown, text);
    QCOMPARE(control->font().pixelSize(), 11);
    // The room the control's style leaves for its text, against what the text needs.
    QRect room = control->contentsRect();
    if (auto *option = qobject_cast<QRadioButton *>(control)) {
        QStyleOptionButton style;
        style.initFrom(option);
        style.text = option->text();
        room = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
    }
    const int needs = control->fontMetrics().horizontalAdvance(QString(shown).remove(u'&'));
    QVERIFY2(needs <= room.width(), qPrintable(QStringLiteral("needs %1 px, has %2").arg(needs).arg(room.width())));
    QVERIFY(control->fontMetrics().height() <= control->height());
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
