// What assistive tools see of the game window, in-process and offscreen through Qt's
// accessibility interfaces: the tree of the standing window, and every event one spin
// raises, recorded by an update handler.

#include "accessibility.h"
#include "pacedtimer.h"
#include "reelbox.h"
#include "scriptedrandom.h"
#include "shownform.h"
#include "unit1.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <map>
#include <vector>

using namespace game;
using testing::NoWin;
using testing::Visible;

Q_DECLARE_METATYPE(testing::Visible)

namespace {

// One accessibility event, with what its object was called and the game's state when it came.
struct Event
{
    QAccessible::Event type;
    QAccessibleInterface *item;
    QObject *object;
    QString name;
    game::State game;
};

const TForm1 *g_watched = nullptr;
std::vector<Event> g_events;

void record(QAccessibleEvent *event)
{
    QAccessibleInterface *item = event->accessibleInterface();
    g_events.push_back({event->type(), item, event->object(), item ? item->text(QAccessible::Name) : QString(),
                        g_watched ? g_watched->gameState() : game::State()});
}

struct Window : testing::ShownForm
{
    QAccessibleInterface *item(const char *name) const
    {
        return QAccessible::queryAccessibleInterface(form.findChild<QWidget *>(QLatin1String(name)));
    }
};

// Every item under `root`, depth first, each checked to know its parent and its place.
void collect(QAccessibleInterface *root, QList<QAccessibleInterface *> &items)
{
    items << root;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        QVERIFY2(child, qPrintable(QStringLiteral("child %1 of %2").arg(i).arg(root->text(QAccessible::Name))));
        QCOMPARE(child->parent(), root);
        QCOMPARE(root->indexOfChild(child), i);
        collect(child, items);
    }
}

QAccessibleInterface *resultItem(const QList<QAccessibleInterface *> &items)
{
    for (QAccessibleInterface *item : items) {
        if (item->role() == QAccessible::Notification)
            return item;
    }
    return nullptr;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void standingWindow();
    void oneSpin_data();
    void oneSpin();
};

void TestAccessibility::initTestCase()
{
    QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration();
    if (!platform || !platform->accessibility())
        QSKIP("this platform has no accessibility");
    QAccessible::installUpdateHandler(record);
    platform->accessibility()->setActive(true);
}

void TestAccessibility::standingWindow()
{
    Window w;
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(&w.form);
    QCOMPARE(root->role(), QAccessible::Window);
    QCOMPARE(root->text(QAccessible::Name), w.form.windowTitle());
    QList<QAccessibleInterface *> items;
    collect(root, items);

    // What a reader finds, in order: every item in view that holds no others. The nine
    // visible cells reel by reel; nothing of the pictures that paint them, of the hidden
    // row, of the line markers or of the frames.
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    QStringList found;
    for (QAccessibleInterface *item : items) {
        if (item->childCount() == 0 && !item->state().invisible)
            found << QStringLiteral("%1 %2").arg(QLatin1String(roles.valueToKey(item->role())), item->text(QAccessible::Name));
    }
    const QStringList expected{
        "StaticText Kredit 250 Kč",
        "Graphic Výherní tabulka: tři Sedmičky 300 Kč, tři Třešně 120 Kč, tři Hrozny 70 Kč, tři Jahody 50 Kč, "
        "tři Švestky 30 Kč, tři Citrony 10 Kč",
        "Button HRÁT",
        "Graphic Válec 1, horní řada: Hrozny",
        "Graphic Válec 1, prostřední řada: Citron",
        "Graphic Válec 1, dolní řada: Hrozny",
        "Graphic Válec 2, horní řada: Třešně",
        "Graphic Válec 2, prostřední řada: Švestka",
        "Graphic Válec 2, dolní řada: Třešně",
        "Graphic Válec 3, horní řada: Sedmička",
        "Graphic Válec 3, prostřední řada: Jahoda",
        "Graphic Válec 3, dolní řada: Sedmička",
        "RadioButton MINI sázka  (5Kč)",
        "RadioButton MAXI sázka (20Kč)",
    };
    QCOMPARE(found, expected);

    // Each cell lies where it shows, and is what a reader finds at that place.
    QAccessibleInterface *box = w.item("GroupBox1");
    QCOMPARE(box->childCount(), 9);
    const QPoint boxOrigin = box->rect().topLeft();
    for (int i = 0; i < box->childCount(); ++i) {
        QAccessibleInterface *cell = box->child(i);
        const QRect place(boxOrigin + QPoint(ReelBox::reelLeft(i / 3 + 1), homeTop(i % 3 + 1)), QSize(CellSize, CellSize));
        QCOMPARE(cell->rect(), place);
        QAccessibleInterface *hit = root;
        while (QAccessibleInterface *deeper = hit->childAt(place.center().x(), place.center().y()))
            hit = deeper;
        QCOMPARE(hit, cell);
    }

    QCOMPARE(w.item("RadioButton1")->text(QAccessible::Description), QStringLiteral("Hrané linie: prostřední řada"));
    QCOMPARE(w.item("RadioButton2")->text(QAccessible::Description),
             QStringLiteral("Hrané linie: prostřední řada, horní řada, dolní řada, úhlopříčka shora dolů, "
                            "úhlopříčka zdola nahoru"));

    // Before the first spin there is no result to read.
    QAccessibleInterface *result = resultItem(items);
    QVERIFY(result);
    QVERIFY(result->state().invisible);
}

void TestAccessibility::oneSpin_data()
{
    QTest::addColumn<bool>("maxi");
    QTest::addColumn<int>("lossesBefore");
    QTest::addColumn<Visible>("stop");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("creditNames");
    QTest::addColumn<int>("budget");

    QTest::newRow("MINI, no win") << false << 0 << NoWin << "Bez výhry" << QStringList{"Kredit 245 Kč"} << 40;
    QTest::newRow("MAXI, no win, the credit too low for another") // MINI is forced, the MAXI markers go
        << true << 11 << NoWin << "Bez výhry. MAXI sázka už není k dispozici" << QStringList{"Kredit 10 Kč"} << 40;
    QTest::newRow("MINI, Cherries in the middle")
        << false << 0 << Visible{{{1, 2, 3}, {5, 5, 5}, {2, 3, 4}}}
        << "Výhra 120 Kč: prostřední řada, tři Třešně. Kredit 365 Kč"
        << QStringList{"Kredit 245 Kč", "Kredit 365 Kč"} << 60;
    QTest::newRow("MAXI, Sevens on all five lines")
        << true << 0 << Visible{{{6, 6, 6}, {6, 6, 6}, {6, 6, 6}}}
        << "Výhra 1500 Kč: prostřední řada, tři Sedmičky, 300 Kč; horní řada, tři Sedmičky, 300 Kč; "
           "dolní řada, tři Sedmičky, 300 Kč; úhlopříčka shora dolů, tři Sedmičky, 300 Kč; "
           "úhlopříčka zdola nahoru, tři Sedmičky, 300 Kč. Kredit 1730 Kč"
        << QStringList{"Kredit 230 Kč", "Kredit 1730 Kč"} << 60;
}

void TestAccessibility::oneSpin()
{
    QFETCH(bool, maxi);
    QFETCH(int, lossesBefore);
    QFETCH(Visible, stop);
    QFETCH(QString, result);
    QFETCH(QStringList, creditNames);
    QFETCH(int, budget);

    Window w;
    if (maxi)
        QTest::mouseClick(w.form.findChild<QRadioButton *>(QStringLiteral("RadioButton2")), Qt::LeftButton);
    for (int spin = 0; spin < lossesBefore; ++spin)
        w.spin(NoWin);
    QList<QAccessibleInterface *> items;
    collect(QAccessible::queryAccessibleInterface(&w.form), items);
    QAccessibleInterface *box = w.item("GroupBox1");
    QAccessibleInterface *credit = w.item("Label1");

    g_watched = &w.form;
    g_events.clear();
    w.spin(stop);
    g_watched = nullptr;
    const std::vector<Event> events = g_events;

    std::map<int, int> byType;
    for (const Event &e : events)
        ++byType[e.type];
    QString tally;
    for (const auto &[type, count] : byType)
        tally += QStringLiteral(" 0x%1: %2").arg(type, 0, 16).arg(count);
    qInfo("%zu events:%s", events.size(), qPrintable(tally));
    QVERIFY2(events.size() <= static_cast<std::size_t>(budget), qPrintable(tally));

    // Each cell is told once at most, left to right as the reels stop, with the symbol it
    // stopped on; reels 1 and 2 while the spin goes on.
    // The widgets inside the reel box, which paint the cells or lie over them, tell nothing.
    const QObjectList inTheBox = w.form.findChild<ReelBox *>()->findChildren<QObject *>();
    QVERIFY(!inTheBox.isEmpty());
    std::vector<int> told;
    for (const Event &e : events) {
        QVERIFY(!e.object || !inTheBox.contains(e.object));
        if (const int index = box->indexOfChild(e.item); index >= 0) {
            QCOMPARE(e.type, QAccessible::NameChanged);
            QVERIFY2(std::find(told.begin(), told.end(), index) == told.end(), "a cell was told twice");
            QVERIFY2(told.empty() || told.back() / 3 <= index / 3, "the reels were told out of order");
            told.push_back(index);
            const int reel = index / 3 + 1;
            const int row = index % 3 + 1;
            const int symbol = stop[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(reel - 1)];
            QCOMPARE(e.name, speech::cellName(reel, row, symbol));
            if (reel < Reels)
                QVERIFY(e.game.spinRunning);
        }
    }
    for (int index = 0; index < box->childCount(); ++index) {
        const int reel = index / 3 + 1;
        const int row = index % 3 + 1;
        const int symbol = stop[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(reel - 1)];
        QCOMPARE(box->child(index)->text(QAccessible::Name), speech::cellName(reel, row, symbol));
    }

    // The credit: once for the stake, once more when a win is all counted in.
    QStringList creditTold;
    for (const Event &e : events) {
        if (e.item == credit)
            creditTold << e.name;
    }
    QCOMPARE(creditTold, creditNames);

    // The result comes into view once, already carrying its text, as the player sees it: a
    // win at its first blink, not when the blinking is over.
    QAccessibleInterface *resultNote = resultItem(items);
    QVERIFY(resultNote);
    QStringList shown;
    for (const Event &e : events) {
        if (e.item == resultNote && e.type == QAccessible::ObjectShow) {
            shown << e.name;
            QVERIFY(!e.game.spinRunning);
            QCOMPARE(e.game.SettleTicks, e.game.LineHits > 0 ? 1 : SettleEvaluations);
        }
    }
    QCOMPARE(shown, QStringList{result});
    QVERIFY(!resultNote->state().invisible);

    // Decorations tell nothing, however the bet changes.
    for (const Event &e : events) {
        if (e.object && e.object->property("decoration").toBool())
            QFAIL(qPrintable(e.object->objectName() + QStringLiteral(" told something")));
    }
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
