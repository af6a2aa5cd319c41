#include "randomplay.h"

#include "pacedtimer.h"
#include "reelbox.h"
#include "unit1.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <array>

using namespace game;

namespace testing {

namespace {

template<typename T = QWidget>
T *child(const QWidget *form, const char *name)
{
    return form->findChild<T *>(QLatin1String(name));
}

PacedTimer *timer(const QWidget *form, const char *name) { return child<PacedTimer>(form, name); }

constexpr std::array<Qt::Key, 9> Keys{Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Backtab,
                                      Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};

QtMessageHandler previousHandler = nullptr;

// Clicks on pictures and labels go unanswered by design, and the offscreen screen cannot
// size a dialog's frame; notes about either would only bury the output.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("not accepted by receiving widget"))
        || message.contains(QLatin1String("propagateSizeHints")))
        return;
    previousHandler(type, context, message);
}

} // namespace

RandomPlay::RandomPlay(unsigned seed)
    : m_rng(seed)
    , m_symbols(seed)
{
    qApp->installEventFilter(this);
    previousHandler = qInstallMessageHandler(quietHandler);
    openWindow();
}

RandomPlay::~RandomPlay()
{
    qApp->removeEventFilter(this);
    qInstallMessageHandler(previousHandler);
}

void RandomPlay::openWindow()
{
    m_form.reset(); // the old window first: one game window at a time
    m_form = std::make_unique<TForm1>(&m_symbols);
    m_form->show();
    m_expectedCredit = StartingCredit;
    ++m_windows;
}

bool RandomPlay::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Timer && qobject_cast<PacedTimer *>(watched->parent()))
        return true;
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox *>(watched))
        QMetaObject::invokeMethod(this, &RandomPlay::answer, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void RandomPlay::answer()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box)
        return;
    ++m_answers;
    // While the question is open nothing else may run, the bet options are back and play is
    // locked until the answer.
    const QWidget *form = m_form.get();
    if (m_broken.empty()) {
        if (timer(form, "Timer1")->isEnabled() || timer(form, "Timer4")->isEnabled() || timer(form, "Timer2")->isEnabled())
            m_broken = "a timer runs while the question is open";
        else if (child(form, "Button1")->isEnabled() || !child(form, "RadioButton1")->isEnabled())
            m_broken = "the controls are wrong while the question is open";
        else if (m_form->gameState().Credit > 0)
            m_broken = "the question came with credit left";
    }
    const int choice = uniform(5);
    if (choice < 2)
        m_expectedCredit = StartingCredit; // a new game
    switch (choice) {
    case 0:
        box->button(QMessageBox::Yes)->click();
        break;
    case 1:
        QTest::keyClick(box, Qt::Key_Return); // Yes is the default
        break;
    case 2:
        box->button(QMessageBox::No)->click();
        break;
    case 3:
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    default:
        box->close();
    }
}

void RandomPlay::tick()
{
    const QWidget *form = m_form.get();
    PacedTimer *spin = timer(form, "Timer1");
    PacedTimer *settle = timer(form, "Timer4");
    PacedTimer *count = timer(form, "Timer2");
    // Real time ticks the spin timer about 33 times per settlement tick.
    if (spin->isEnabled() && (!settle->isEnabled() || uniform(34) != 0))
        emit spin->tick();
    else if (settle->isEnabled())
        emit settle->tick();
    else if (count->isEnabled()) {
        emit count->tick();
        ++m_expectedCredit;
    }
}

void RandomPlay::act()
{
    QWidget *form = m_form.get();
    auto *play = child<QPushButton>(form, "Button1");
    const bool anyTimer = timer(form, "Timer1")->isEnabled() || timer(form, "Timer4")->isEnabled()
        || timer(form, "Timer2")->isEnabled();
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : form;

    const int choice = uniform(100);
    if (anyTimer && choice < 85) {
        tick();
    } else if (choice < 88) {
        QTest::mouseClick(play, Qt::LeftButton);
    } else if (choice < 91) {
        QTest::mouseClick(child(form, "RadioButton1"), Qt::LeftButton);
    } else if (choice < 94) {
        QTest::mouseClick(child(form, "RadioButton2"), Qt::LeftButton);
    } else if (choice < 97) {
        QTest::keyClick(focus, Keys[static_cast<std::size_t>(uniform(int(Keys.size())))]);
    } else if (choice < 98) {
        // Anywhere else: the reels, the paytable, a marker, the bare window.
        const char *somewhere[] = {"Image23", "Image25", "Image13", "GroupBox1", "Label1", "ClientArea"};
        QTest::mouseClick(child(form, somewhere[uniform(6)]), Qt::LeftButton);
    } else if (choice < 99) {
        QTest::keyClick(focus, uniform(2) ? Qt::Key_Escape : Qt::Key_H, uniform(2) ? Qt::AltModifier : Qt::NoModifier);
        // Alt+H presses the button visibly and clicks a moment later; let that moment pass.
        while (play->isDown())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
        m_form->resize(200 + uniform(700), 150 + uniform(500));
    }
}

std::string RandomPlay::check() const
{
    const QWidget *form = m_form.get();
    const State &s = m_form->gameState();
    const bool spinning = timer(form, "Timer1")->isEnabled();
    const bool settling = timer(form, "Timer4")->isEnabled();
    const bool counting = timer(form, "Timer2")->isEnabled();
    const bool playable = child(form, "Button1")->isEnabled();
    const auto *mini = child<QRadioButton>(form, "RadioButton1");
    const auto *maxi = child<QRadioButton>(form, "RadioButton2");

    // The phase, read off the timers and controls.
    const bool betsLocked = !mini->isEnabled() && !maxi->isEnabled();
    if (spinning && !(settling && !counting && !playable && betsLocked))
        return "Spinning shows the wrong timers or controls";
    if (!spinning && settling && !(!counting && !playable && betsLocked))
        return "Settling shows the wrong timers or controls";
    if (counting && (spinning || settling || playable || !mini->isEnabled()))
        return "Counting shows the wrong timers or controls";
    if (!spinning && !settling && !counting && !(playable && mini->isEnabled()))
        return "Ready shows the wrong controls";

    if (!spinning && !settling) {
        const auto *reels = child<ReelBox>(form, "GroupBox1");
        for (int image = 1; image <= Cells; ++image) {
            const ReelBox::Picture &picture = reels->picture(image);
            const int cell = cellOfPicture(image);
            if (picture.geometry.topLeft() != QPoint(ReelBox::reelLeft(reelOf(cell)), homeTop(rowOf(cell))))
                return "a reel picture is off its home position";
            if (picture.entry != s.cell(cell))
                return "a reel picture does not show its symbol's plain look";
        }
    }
    if (mini->isChecked() == maxi->isChecked())
        return "not exactly one bet is checked";
    for (int marker = 13; marker <= 22; ++marker) {
        const bool expected = marker <= 14 || maxi->isChecked();
        const auto *shown = child<QLabel>(form, qPrintable(QStringLiteral("Image%1").arg(marker)));
        if ((shown->isVisibleTo(form) && !shown->pixmap().isNull()) != expected)
            return "the line markers do not follow the bet";
    }
    if (child(form, "Button1")->geometry() != QRect(464, 264, 81, 81))
        return "a control moved";

    bool isNumber = false;
    const int shown = child<QLabel>(form, "Label1")->text().toInt(&isNumber);
    if (!isNumber || shown != s.Credit)
        return "the credit shown is not the game's credit";
    if (playable && shown % MiniStake != 0)
        return "the credit is not a multiple of 5 while play is offered";
    if (shown != m_expectedCredit)
        return "the money does not add up: shows " + std::to_string(shown) + ", expected "
            + std::to_string(m_expectedCredit);
    return {};
}

// No widget of the window is native, and what the screen shows of the window is what the
// window paints: a window whose pixels stopped following it shows an old frame. The window
// system shows a repaint in its own time, so a difference must last to count.
std::string RandomPlay::checkScreen()
{
    for (const QWidget *widget : m_form->findChildren<QWidget *>()) {
        if (!widget->isWindow() && widget->testAttribute(Qt::WA_NativeWindow))
            return "a widget of the window has a native window of its own";
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || !QTest::qWaitForWindowExposed(m_form.get()))
        return {};
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTest::qWait(attempt == 0 ? 20 : 100);
        const QImage shown = m_form->screen()->grabWindow(m_form->winId()).toImage();
        if (shown.isNull())
            return {}; // a window system that lets nobody read the screen
        if (shown.convertToFormat(QImage::Format_RGB32) == m_form->grab().toImage().convertToFormat(QImage::Format_RGB32)) {
            ++m_screenChecks;
            return {};
        }
    }
    return "the screen does not show what the window paints";
}

std::string RandomPlay::play(long events)
{
    for (long i = 0; i < events && m_broken.empty(); ++i) {
        const bool wasSpinning = timer(m_form.get(), "Timer1")->isEnabled();
        const long answered = m_answers;
        act();
        ++m_events;
        // The question waits for its answer, which comes through the event loop.
        for (int pass = 0; QApplication::activeModalWidget() && m_broken.empty(); ++pass) {
            if (pass == 100)
                m_broken = "the question was never answered";
            QApplication::processEvents();
        }
        if (!m_form->isVisible()) { // answered No: the game is over, a new one starts
            openWindow();
            continue;
        }
        if (!wasSpinning && timer(m_form.get(), "Timer1")->isEnabled()) {
            ++m_spins;
            // The bets lock as the spin starts, so the checked one is the one staked.
            m_expectedCredit -= stake(m_form->gameState().checkedBet);
        }
        if (std::string broken = check(); !broken.empty())
            m_broken = broken;
        else if (m_answers != answered)
            m_broken = checkScreen();
        if (!m_broken.empty())
            m_broken = "event " + std::to_string(m_events) + ": " + m_broken;
    }
    return m_broken;
}

} // namespace testing
