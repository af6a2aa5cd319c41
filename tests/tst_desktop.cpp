// The window under a real X11 window manager, which frames it: it opens at its outer size
// with the frame's top left corner in place, the game-over question stands centred on the
// screen by its outer frame, and the form keeps the standard light scheme even when the
// desktop's theme is dark. desktop/x11-smoke.sh runs it with openbox on a virtual screen,
// under the default theme and under a dark GTK theme.

#include "question.h"
#include "unit1.h"
#include "waitfor.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <optional>

class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void opensAtItsOuterSize();
    void questionCentredByItsFrame();
    void standardLightScheme();

private:
    std::unique_ptr<TForm1> m_form;
};

void TestDesktop::init()
{
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    if (m_form->windowHandle()->frameMargins().isNull() && QTest::currentTestFunction() != QLatin1String("standardLightScheme"))
        QSKIP("the window system draws no frame around the window");
}

void TestDesktop::opensAtItsOuterSize()
{
    WAIT_COMPARE(m_form->frameGeometry(), QRect(QPoint(269, 134), TForm1::OpeningOuterSize));
    QCOMPARE(m_form->viewport()->size(), m_form->size()); // no scroll bars
}

void TestDesktop::questionCentredByItsFrame()
{
    QPoint offCentre(1000, 1000);
    const auto centred = [&offCentre] { return qAbs(offCentre.x()) <= 2 && qAbs(offCentre.y()) <= 2; };
    QTimer::singleShot(0, this, [&offCentre, centred] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        const QPoint centre = box->screen()->availableGeometry().center();
        // The window manager frames and places the box in its own time.
        const bool placed = QTest::qWaitFor([&] {
            offCentre = box->frameGeometry().center() - centre;
            return !box->windowHandle()->frameMargins().isNull() && centred();
        }, 5000);
        if (!placed)
            qWarning("the box is not centred by its frame after 5 s");
        box->button(QMessageBox::Yes)->click();
    });
    std::optional<bool> answer;
    askPlayAgain(m_form.get(), [&answer](bool playAgain) { answer = playAgain; });
    QVERIFY(QTest::qWaitFor([&answer] { return answer.has_value(); }, 10'000));
    QVERIFY(*answer);
    QVERIFY2(centred(),
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offCentre.x()).arg(offCentre.y())));
}

// Black texts on silver faces, white indicator wells, whatever the desktop's palette; the
// question box, a window of its own, may follow the desktop.
void TestDesktop::standardLightScheme()
{
    qInfo("the desktop's window text is %s", qPrintable(QApplication::palette().color(QPalette::WindowText).name()));
    const QColor silver(192, 192, 192);
    for (const char *name : {"Button1", "RadioButton1", "RadioButton2", "Label2"}) {
        const QPalette &colours = m_form->findChild<QWidget *>(QLatin1String(name))->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            QCOMPARE(colours.color(group, QPalette::WindowText), QColor(Qt::black));
            QCOMPARE(colours.color(group, QPalette::ButtonText), QColor(Qt::black));
            QCOMPARE(colours.color(group, QPalette::Window), silver);
            QCOMPARE(colours.color(group, QPalette::Button), silver);
            QCOMPARE(colours.color(group, QPalette::Base), QColor(Qt::white));
            QCOMPARE(colours.color(group, QPalette::Highlight), QColor(0, 0, 128)); // the focus frame
        }
    }
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
