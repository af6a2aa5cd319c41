#include "accessibility.h"

#include "reelbox.h"
#include "winlines.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QStringList>

#include <algorithm>
#include <vector>

using namespace game;

namespace {

// Drawn for the eye alone, and so marked in the form: the line markers (each bet's
// description says what it plays), the frames behind the paytable and the credit, the
// separators, and the "Kč" the credit's name carries.
bool isDecoration(const QObject *object)
{
    return object->property("decoration").toBool();
}

bool holdsDecorations(const QWidget *widget)
{
    const QObjectList &children = widget->children();
    return std::any_of(children.cbegin(), children.cend(), isDecoration);
}

// A symbol's name in the game's table: alone in a cell, or after "tři" on a winning line.
QString fromTable(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString symbolName(int symbol)
{
    return fromTable(paytableRow(symbol).czech);
}

QString threeOf(int symbol)
{
    return QStringLiteral("tři ") + fromTable(paytableRow(symbol).czechThree);
}

// The visible rows, top to bottom.
const std::array<QString, Rows> RowNames{
    QString(), QStringLiteral("horní řada"), QStringLiteral("prostřední řada"), QStringLiteral("dolní řada"),
};

QString lineName(WinLine line)
{
    return fromTable(lineInfo(line).czech);
}

QString kc(int amount)
{
    return QStringLiteral("%1 Kč").arg(amount);
}

GameReader *readerOf(const QWidget *widget)
{
    return widget->window()->findChild<GameReader *>(QString(), Qt::FindDirectChildrenOnly);
}

// An accessible object without a widget of its own; its parent's interface owns it.
class VirtualItem : public QAccessibleInterface
{
public:
    VirtualItem(QAccessibleInterface *parent, QAccessible::Role role)
        : m_parent(parent), m_role(role)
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
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? name() : QString(); }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = m_parent->state().invisible || !shown();
        state.readOnly = true;
        return state;
    }

protected:
    virtual QString name() const = 0;
    virtual bool shown() const { return true; }
    QWidget *parentWidget() const { return static_cast<QWidget *>(m_parent->object()); }

private:
    QAccessibleInterface *m_parent;
    QAccessible::Role m_role;
};

// Deletes the items an interface made, when that interface goes.
class OwnedItems
{
public:
    OwnedItems() = default;
    OwnedItems(const OwnedItems &) = delete;
    OwnedItems &operator=(const OwnedItems &) = delete;
    ~OwnedItems()
    {
        for (QAccessible::Id id : m_ids) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }
    // The item at `index`, made by `make` the first time it is asked for.
    template<typename Make>
    QAccessibleInterface *item(std::size_t index, Make make)
    {
        if (index >= m_ids.size())
            m_ids.resize(index + 1);
        if (!m_ids[index])
            m_ids[index] = QAccessible::registerAccessibleInterface(make());
        return QAccessible::accessibleInterface(m_ids[index]);
    }
    int indexOf(const QAccessibleInterface *item) const
    {
        for (std::size_t i = 0; i < m_ids.size(); ++i) {
            if (m_ids[i] && QAccessible::accessibleInterface(m_ids[i]) == item)
                return static_cast<int>(i);
        }
        return -1;
    }

private:
    std::vector<QAccessible::Id> m_ids;
};

// One visible reel cell, read from the reader's names; it lies where the cell stands.
class CellAccessible final : public VirtualItem
{
public:
    CellAccessible(QAccessibleInterface *box, int index)
        : VirtualItem(box, QAccessible::Graphic), m_index(index)
    {
    }
    QRect rect() const override
    {
        const QPoint topLeft(ReelBox::reelLeft(GameReader::reelOfIndex(m_index)), homeTop(GameReader::rowOfIndex(m_index)));
        return {parentWidget()->mapToGlobal(topLeft), QSize(CellSize, CellSize)};
    }

private:
    QString name() const override
    {
        const GameReader *reader = readerOf(parentWidget());
        return reader ? reader->cellName(m_index) : QString();
    }
    int m_index;
};

// The result of the last spin. Orca reads a notification aloud when it comes into view.
class ResultAccessible final : public VirtualItem
{
public:
    explicit ResultAccessible(QAccessibleInterface *window)
        : VirtualItem(window, QAccessible::Notification)
    {
    }
    QRect rect() const override
    {
        const GameReader *reader = readerOf(parentWidget());
        const QWidget *box = reader ? reader->reelBox() : nullptr;
        return box ? QRect(box->mapToGlobal(QPoint(0, 0)), box->size()) : QRect();
    }

private:
    QString name() const override
    {
        const GameReader *reader = readerOf(parentWidget());
        return reader ? reader->result() : QString();
    }
    bool shown() const override
    {
        const GameReader *reader = readerOf(parentWidget());
        return reader && reader->resultShown();
    }
};

// The reel box: its nine visible cells and nothing else. The pictures that paint them,
// the hidden row and the separators stay out of the tree.
class ReelBoxAccessible final : public QAccessibleWidget
{
public:
    explicit ReelBoxAccessible(QWidget *box) : QAccessibleWidget(box, QAccessible::Grouping) {}

    int childCount() const override { return GameReader::CellCount; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= GameReader::CellCount)
            return nullptr;
        auto *self = const_cast<ReelBoxAccessible *>(this);
        return m_cells.item(static_cast<std::size_t>(index), [self, index] { return new CellAccessible(self, index); });
    }
    int indexOfChild(const QAccessibleInterface *child) const override { return m_cells.indexOf(child); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QStringLiteral("Válce") : QAccessibleWidget::text(t);
    }

private:
    mutable OwnedItems m_cells;
};

// A widget that holds decorations, the window's client area: its controls without them.
class ClientAccessible final : public QAccessibleWidget
{
public:
    explicit ClientAccessible(QWidget *client) : QAccessibleWidget(client) {}

    int childCount() const override { return static_cast<int>(readable().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QWidgetList children = readable();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        auto *widget = child ? qobject_cast<QWidget *>(child->object()) : nullptr;
        return widget ? static_cast<int>(readable().indexOf(widget)) : -1;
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
};

// The game window: a frame named by its caption, with the spin's result after its controls.
class WindowAccessible final : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == QAccessibleWidget::childCount() ? result() : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child == result() ? QAccessibleWidget::childCount() : QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface *result() const
    {
        auto *self = const_cast<WindowAccessible *>(this);
        return m_result.item(0, [self] { return new ResultAccessible(self); });
    }

private:
    mutable OwnedItems m_result;
};

QAccessibleInterface *gameInterface(const QString &, QObject *object)
{
    if (auto *box = qobject_cast<ReelBox *>(object))
        return new ReelBoxAccessible(box);
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (widget->isWindow() && readerOf(widget))
        return new WindowAccessible(widget);
    if (holdsDecorations(widget))
        return new ClientAccessible(widget);
    return nullptr;
}

QAccessibleInterface *resultItem(QWidget *window)
{
    auto *iface = dynamic_cast<WindowAccessible *>(QAccessible::queryAccessibleInterface(window));
    return iface ? iface->result() : nullptr;
}

QAccessibleInterface *cellItem(QWidget *reelBox, int index)
{
    auto *iface = dynamic_cast<ReelBoxAccessible *>(QAccessible::queryAccessibleInterface(reelBox));
    return iface ? iface->child(index) : nullptr;
}

void tell(QAccessibleInterface *item, QAccessible::Event event)
{
    if (item) {
        QAccessibleEvent e(item, event);
        QAccessible::updateAccessibility(&e);
    }
}

} // namespace

namespace speech {

QString cellName(int reel, int row, int symbol)
{
    return QStringLiteral("Válec %1, %2: %3").arg(reel).arg(RowNames[static_cast<std::size_t>(row)], symbolName(symbol));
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
    // This runs on every tick, so words are made only for what changed.
    // A reel's cells are read again once it has stopped; while it turns they keep the
    // symbols it showed before.
    for (int index = 0; index < CellCount; ++index) {
        const int reel = reelOfIndex(index);
        if (s.reelStopped[static_cast<std::size_t>(reel)])
            setCellSymbol(index, s.cell(cellOf(rowOfIndex(index), reel)));
    }

    // A win counts in a Kč at a time; the credit is read again when it is all in.
    if (!s.countUpRunning && s.Credit != m_creditRead) {
        m_creditRead = s.Credit;
        m_controls.credit->setAccessibleName(speech::creditName(s.Credit));
    }

    // A spin's result is told once its lines are judged, as a player sees it, and shown
    // until the next spin starts.
    if (s.resultPending != m_resultPending) {
        m_resultPending = s.resultPending;
        if (!s.resultPending) {
            const QString result = speech::spinResult(s.result);
            if (result != m_result) {
                m_result = result;
                if (listened())
                    tell(resultItem(m_window), QAccessible::NameChanged);
            }
        }
        showResult(!s.resultPending);
    }
}

void GameReader::setCellSymbol(int index, int symbol)
{
    const auto i = static_cast<std::size_t>(index);
    if (m_cellSymbols[i] == symbol)
        return;
    m_cellSymbols[i] = symbol;
    m_cellNames[i] = speech::cellName(reelOfIndex(index), rowOfIndex(index), symbol);
    if (listened())
        tell(cellItem(m_controls.reelBox, index), QAccessible::NameChanged);
}

void GameReader::showResult(bool shown)
{
    if (m_resultShown == shown)
        return;
    m_resultShown = shown;
    if (listened())
        tell(resultItem(m_window), shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
}
