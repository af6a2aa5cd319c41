#include "accessibility.h"

#include "reelbox.h"
#include "winlines.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

using namespace game;

namespace {

// Drawn for the eye alone, and so marked: in the form the line markers (each bet's
// description says what it plays), the frames behind the paytable and the credit, the
// separators, and the "Kč" the credit's name carries; in the reel box the surface that
// paints the pictures.
bool isDecoration(const QObject *object)
{
    return object->property("decoration").toBool();
}

bool holdsDecorations(const QWidget *widget)
{
    const QObjectList &children = widget->children();
    return std::any_of(children.cbegin(), children.cend(), isDecoration);
}

// A name from the game's tables.
QString fromTable(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Three of a symbol, as on a winning line: "tři Citrony".
QString threeOf(int symbol)
{
    return QStringLiteral("tři ") + fromTable(paytableRow(symbol).czechThree);
}

QString lineName(WinLine line)
{
    return fromTable(lineInfo(line).czech);
}

// A visible row goes by the name of the win line along it: "horní řada".
QString rowName(int row)
{
    const std::array<int, 3> cells{cellOf(row, 1), cellOf(row, 2), cellOf(row, 3)};
    const auto line = std::find_if(WinLines.begin(), WinLines.end(), [&](const WinLineInfo &l) { return l.cells == cells; });
    return fromTable(line->czech);
}

QString kc(int amount)
{
    return QStringLiteral("%1 Kč").arg(amount);
}

// The reel box's items are its visible cells, reel by reel and each reel top to bottom.
constexpr int CellItems = Reels * (Rows - 1);
constexpr int cellOfItem(int index) { return cellOf(index % (Rows - 1) + 1, index / (Rows - 1) + 1); }

// What an item without a widget of its own shows, read whenever a tool asks.
struct Look
{
    QString name;
    QRect rect; // on the screen
    bool inView = true;
};

// An accessible object without a widget of its own; the interface that makes it owns it.
class VirtualItem final : public QAccessibleInterface
{
public:
    VirtualItem(QAccessibleInterface *parent, QAccessible::Role role, std::function<Look()> look)
        : m_parent(parent), m_role(role), m_look(std::move(look))
    {
    }
    bool isValid() const override { return m_parent->isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_parent->window(); }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return m_parent; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_look().name : QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return m_look().rect; }
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = m_parent->state().invisible || !m_look().inView;
        state.readOnly = true;
        return state;
    }

private:
    QAccessibleInterface *m_parent;
    QAccessible::Role m_role;
    std::function<Look()> m_look;
};

// A widget as a reader meets it: its widgets without the decorations (and, as Qt's, without
// windows of their own), then the items without a widget that it makes, owns and deletes.
class ReadableWidget final : public QAccessibleWidget
{
public:
    ReadableWidget(QWidget *widget, QAccessible::Role role, const QString &name = QString())
        : QAccessibleWidget(widget, role, name)
    {
    }
    ~ReadableWidget() override
    {
        for (QAccessible::Id id : m_items)
            QAccessible::deleteAccessibleInterface(id);
    }
    void add(QAccessibleInterface *item) { m_items.push_back(QAccessible::registerAccessibleInterface(item)); }

    int childCount() const override { return static_cast<int>(readable().size()) + static_cast<int>(m_items.size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0)
            return nullptr;
        const QWidgetList widgets = readable();
        if (index < widgets.size())
            return QAccessible::queryAccessibleInterface(widgets[index]);
        const auto item = static_cast<std::size_t>(index - widgets.size());
        return item < m_items.size() ? QAccessible::accessibleInterface(m_items[item]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QWidgetList widgets = readable();
        if (auto *widget = child ? qobject_cast<QWidget *>(child->object()) : nullptr)
            return static_cast<int>(widgets.indexOf(widget));
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (child && QAccessible::accessibleInterface(m_items[i]) == child)
                return static_cast<int>(widgets.size() + static_cast<qsizetype>(i));
        }
        return -1;
    }

private:
    QWidgetList readable() const
    {
        QWidgetList children;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isWindow() && !isDecoration(child))
                children << child;
        }
        return children;
    }

    std::vector<QAccessible::Id> m_items;
};

// The reel box: its nine visible cells and nothing else. The pictures that paint them, the
// hidden row and the separators stay out of the tree. Each cell says the symbol the box
// holds for it, where it stands.
QAccessibleInterface *reelBoxInterface(ReelBox *box)
{
    auto *iface = new ReadableWidget(box, QAccessible::Grouping, QStringLiteral("Válce"));
    for (int index = 0; index < CellItems; ++index) {
        const int cell = cellOfItem(index);
        iface->add(new VirtualItem(iface, QAccessible::Graphic, [box, cell] {
            const int symbol = box->symbol(cell);
            const QPoint topLeft(ReelBox::reelLeft(reelOf(cell)), homeTop(rowOf(cell)));
            return Look{symbol ? speech::cellName(reelOf(cell), rowOf(cell), symbol) : QString(),
                        {box->mapToGlobal(topLeft), QSize(CellSize, CellSize)}};
        }));
    }
    return iface;
}

// The game window: a frame named by its caption, with the spin's result after its controls,
// lying over the reels. Orca reads a notification aloud when it comes into view. The reader
// goes with the window's children, before the window's interface.
QAccessibleInterface *windowInterface(QWidget *window, const GameReader *reader)
{
    auto *iface = new ReadableWidget(window, QAccessible::Window);
    iface->add(new VirtualItem(iface, QAccessible::Notification, [reader = QPointer<const GameReader>(reader)] {
        if (!reader)
            return Look{{}, {}, false};
        const QWidget *box = reader->reelBox();
        return Look{reader->result(), {box->mapToGlobal(QPoint(0, 0)), box->size()}, reader->resultShown()};
    }));
    return iface;
}

QAccessibleInterface *gameInterface(const QString &, QObject *object)
{
    if (auto *box = qobject_cast<ReelBox *>(object))
        return reelBoxInterface(box);
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (widget->isWindow()) {
        if (auto *reader = widget->findChild<GameReader *>(QString(), Qt::FindDirectChildrenOnly))
            return windowInterface(widget, reader);
    }
    // A widget that holds decorations, the window's client area: its controls without them.
    if (holdsDecorations(widget))
        return new ReadableWidget(widget, QAccessible::Client);
    return nullptr;
}

// The game window's last item: the spin's result, after its controls.
QAccessibleInterface *resultItem(QWidget *window)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window);
    return iface->child(iface->childCount() - 1);
}

void tell(QAccessibleInterface *item, QAccessible::Event event)
{
    QAccessibleEvent e(item, event);
    QAccessible::updateAccessibility(&e);
}

} // namespace

namespace speech {

QString cellName(int reel, int row, int symbol)
{
    return QStringLiteral("Válec %1, %2: %3").arg(reel).arg(rowName(row), fromTable(paytableRow(symbol).czech));
}

QString creditName(int credit)
{
    return QStringLiteral("Kredit ") + kc(credit);
}

QString betLines(Bet bet)
{
    QStringList lines;
    for (const WinLineInfo &line : WinLines) {
        if (plays(bet, line))
            lines << lineName(line.line);
    }
    return QStringLiteral("Hrané linie: ") + lines.join(QStringLiteral(", "));
}

QString paytableName()
{
    QStringList rows;
    for (auto row = Paytable.rbegin(); row != Paytable.rend(); ++row)
        rows << threeOf(static_cast<int>(row->symbol)) + QLatin1Char(' ') + kc(row->payout);
    return QStringLiteral("Výherní tabulka: ") + rows.join(QStringLiteral(", "));
}

QString spinResult(const SpinResult &result)
{
    const QString maxi = result.maxiWithdrawn ? QStringLiteral(". MAXI sázka už není k dispozici") : QString();
    if (result.judged.count == 0)
        return QStringLiteral("Bez výhry") + maxi;
    // With one line the win is what it pays; with more, each line says its own amount.
    QStringList lines;
    for (const LineWin &won : result.judged) {
        QString text = lineName(won.line) + QStringLiteral(", ") + threeOf(won.symbol);
        if (result.judged.count > 1)
            text += QStringLiteral(", ") + kc(won.payout);
        lines << text;
    }
    return QStringLiteral("Výhra ") + kc(result.judged.win) + QStringLiteral(": ") + lines.join(QStringLiteral("; "))
        + QStringLiteral(". ") + creditName(result.credit) + maxi;
}

} // namespace speech

void GameReader::install()
{
    QAccessible::installFactory(gameInterface);
}

GameReader::GameReader(QWidget *window, const Controls &controls)
    : QObject(window), m_window(window), m_controls(controls)
{
    setObjectName(QStringLiteral("GameReader"));
    // The payouts are in the name: a reader reviewing the screen reads names alone.
    controls.paytable->setAccessibleName(speech::paytableName());
    controls.paytable->setAccessibleDescription(QStringLiteral("Výhra za tři stejné symboly na hrané linii"));
    controls.mini->setAccessibleDescription(speech::betLines(Bet::Mini));
    controls.maxi->setAccessibleDescription(speech::betLines(Bet::Maxi));
}

bool GameReader::listened() const
{
    return QAccessible::isActive() && m_window->isVisible();
}

void GameReader::follow(const State &s)
{
    // This runs on every tick; only what changed is told.
    // A reel's cells are read again once it has stopped; while it turns they keep the
    // symbols it showed before.
    for (int index = 0; index < CellItems; ++index) {
        const int cell = cellOfItem(index);
        if (s.reelStopped[static_cast<std::size_t>(reelOf(cell))] && m_controls.reelBox->setSymbol(cell, s.cell(cell))
            && listened())
            tell(QAccessible::queryAccessibleInterface(m_controls.reelBox)->child(index), QAccessible::NameChanged);
    }

    // A win counts in a Kč at a time; the credit's name is made again when it is all in.
    if (!s.countUpRunning) {
        const QString credit = speech::creditName(s.Credit);
        if (m_controls.credit->accessibleName() != credit)
            m_controls.credit->setAccessibleName(credit);
    }

    // A spin's result is told once its lines are judged, as a player sees it, and shown
    // until the next spin starts. New words are told while it is still out of view.
    if (s.resultPending == m_resultPending)
        return;
    if (!s.resultPending) {
        const QString result = speech::spinResult(s.result);
        if (std::exchange(m_result, result) != result && listened())
            tell(resultItem(m_window), QAccessible::NameChanged);
    }
    m_resultPending = s.resultPending;
    if (!m_result.isEmpty() && listened()) // nothing to hide before the first result
        tell(resultItem(m_window), m_resultPending ? QAccessible::ObjectHide : QAccessible::ObjectShow);
}
