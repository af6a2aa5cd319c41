#include "reelbox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

ReelBox::ReelBox(QWidget *parent)
    : QWidget(parent)
{
    // The paint below covers every pixel it is asked for, so nothing is filled beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReelBox::setImageList(const artwork::ImageList *images)
{
    m_images = images;
    update();
}

namespace {

bool operator==(const ReelBox::Picture &a, const ReelBox::Picture &b)
{
    return a.geometry == b.geometry && a.entry == b.entry;
}

} // namespace

void ReelBox::showPictures(const Pictures &shown)
{
    const Pictures before = m_pictures;
    m_pictures = shown;
    // How far each reel column (by its left edge) moved down as a whole; 0 if it did not.
    // This runs on every tick, so it keeps to the stack.
    struct Column
    {
        int left;
        int distance;
    };
    QVarLengthArray<Column, game::Reels> moved;
    const auto movedAt = [&moved](int left) -> const Column * {
        const auto it = std::find_if(moved.cbegin(), moved.cend(), [left](const Column &c) { return c.left == left; });
        return it == moved.cend() ? nullptr : it;
    };
    for (int image = 1; image <= game::Cells; ++image) {
        const auto i = static_cast<std::size_t>(image);
        const int left = shown[i].geometry.left();
        if (!(before[i] == shown[i]) && !movedAt(left))
            moved.append({left, scrollDistance(left, before)});
    }
    // A reel that moved down as a whole is shifted on screen and only the strip that
    // comes into sight is painted. Each reel is shifted on its own, even when all move
    // alike: shifting the gaps too would repaint the separators lying over them.
    for (const Column &column : moved) {
        if (column.distance > 0)
            scroll(0, column.distance, QRect(column.left, 0, artwork::ImageList::CellSize, height()));
    }
    // Any other picture that changed is painted alone: it moves within its column, so its
    // old and new place make one rectangle.
    for (int image = 1; image <= game::Cells; ++image) {
        const auto i = static_cast<std::size_t>(image);
        const Column *column = movedAt(shown[i].geometry.left());
        if (!(before[i] == shown[i]) && (!column || column->distance == 0))
            update(before[i].geometry.united(shown[i].geometry));
    }
}

int ReelBox::scrollDistance(int left, const Pictures &before) const
{
    // The pictures of the column, before and now (a reel has a handful).
    const auto column = [left](const Pictures &pictures) {
        QVarLengthArray<Picture, game::Rows> found;
        for (int image = 1; image <= game::Cells; ++image) {
            const Picture &p = pictures[static_cast<std::size_t>(image)];
            if (p.geometry.left() == left && !p.geometry.isEmpty())
                found.append(p);
        }
        return found;
    };
    const auto then = column(before);
    const auto now = column(m_pictures);
    // Every picture of `from` seen in `kept` is in `to`, moved by dy, showing the same.
    const auto matches = [](const auto &from, const auto &to, int dy, const QRect &kept) {
        return std::all_of(from.cbegin(), from.cend(), [&](const Picture &p) {
            return !p.geometry.intersects(kept) || std::any_of(to.cbegin(), to.cend(), [&](const Picture &q) {
                return q.geometry == p.geometry.translated(0, dy) && q.entry == p.entry;
            });
        });
    };
    // The reel shows now what it showed before, moved down by dy, when both ways round the
    // part that keeps its content matches.
    for (const Picture &n : now) {
        for (const Picture &t : then) {
            const int dy = n.geometry.top() - t.geometry.top();
            if (t.entry != n.entry || dy <= 0 || dy >= height())
                continue;
            const QRect keptBefore(left, 0, artwork::ImageList::CellSize, height() - dy);
            if (matches(then, now, dy, keptBefore) && matches(now, then, -dy, keptBefore.translated(0, dy)))
                return dy;
        }
    }
    return 0;
}

const ReelBox::Picture &ReelBox::picture(int image) const
{
    Q_ASSERT(image >= 1 && image <= game::Cells);
    return m_pictures[static_cast<std::size_t>(image)];
}

void ReelBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QRegion bare = event->region();
    // At a whole device pixel ratio, the cells (drawn at it) are copied in the device's own
    // pixels, each part in sight on its own under a one-rectangle clip: the toolkit copies
    // such a rectangle row by row as it is, but takes a cell clipped to several rectangles
    // (the strips of all turning reels) or scaled from logical pixels through its general
    // path, several times the cost, on every tick.
    const qreal ratio = painter.device()->devicePixelRatio();
    const bool devicePixels = m_images && m_images->devicePixelRatio() == ratio && ratio == std::round(ratio);
    const int scale = devicePixels ? static_cast<int>(ratio) : 1;
    if (devicePixels)
        painter.scale(1 / ratio, 1 / ratio);
    for (int image = 1; image <= game::Cells; ++image) {
        const Picture &picture = m_pictures[static_cast<std::size_t>(image)];
        if (picture.entry < 1 || !m_images || !event->region().intersects(picture.geometry))
            continue;
        const QPixmap &cell = m_images->cell(picture.entry);
        if (devicePixels) {
            for (const QRect &part : event->region() & picture.geometry) {
                const QRect target(part.topLeft() * scale, part.size() * scale);
                painter.setClipRect(target);
                painter.drawPixmap(target, cell, target.translated(-picture.geometry.topLeft() * scale));
            }
        } else {
            painter.drawPixmap(picture.geometry.topLeft(), cell);
        }
        bare -= picture.geometry;
    }
    // Where no picture lies: the gaps behind the separators, a reel not yet drawn.
    painter.resetTransform();
    painter.setClipRegion(bare);
    painter.fillRect(rect(), palette().window());
}
