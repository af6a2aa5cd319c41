#include "reelbox.h"

#include <QMap>
#include <QPaintEvent>
#include <QPainter>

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
    QMap<int, int> moved;
    for (int image = 1; image <= game::Cells; ++image) {
        const auto i = static_cast<std::size_t>(image);
        const int left = shown[i].geometry.left();
        if (!(before[i] == shown[i]) && !moved.contains(left))
            moved.insert(left, scrollDistance(left, before));
    }
    // A reel that moved down as a whole is shifted on screen and only the strip that
    // comes into sight is painted; reels moving alike are shifted in one go (the
    // separators between them are plain from top to bottom, so they shift unchanged).
    const QList<int> distances = moved.values();
    const bool allAlike = moved.size() == game::Reels && distances.count(distances.first()) == game::Reels;
    if (allAlike && distances.first() > 0) {
        scroll(0, distances.first(), rect());
        return;
    }
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
        if (it.value() > 0)
            scroll(0, it.value(), QRect(it.key(), 0, artwork::ImageList::CellSize, height()));
    }
    // Any other picture that changed is painted alone: it moves within its column, so its
    // old and new place make one rectangle.
    for (int image = 1; image <= game::Cells; ++image) {
        const auto i = static_cast<std::size_t>(image);
        if (!(before[i] == shown[i]) && moved.value(shown[i].geometry.left()) == 0)
            update(before[i].geometry.united(shown[i].geometry));
    }
}

int ReelBox::scrollDistance(int left, const Pictures &before) const
{
    // The reel in column `left` shows now what it showed before, moved down by dy, when
    // every picture seen in the part that keeps content was seen before dy higher with the
    // same entry, and the other way round.
    const auto column = [left](const Picture &p) { return p.geometry.left() == left && !p.geometry.isEmpty(); };
    const auto matches = [&](const Pictures &from, const Pictures &to, int dy, const QRect &kept) {
        for (int a = 1; a <= game::Cells; ++a) {
            const Picture &p = from[static_cast<std::size_t>(a)];
            if (!column(p) || !p.geometry.intersects(kept))
                continue;
            bool found = false;
            for (int b = 1; b <= game::Cells && !found; ++b) {
                const Picture &q = to[static_cast<std::size_t>(b)];
                found = q.geometry == p.geometry.translated(0, dy) && q.entry == p.entry;
            }
            if (!found)
                return false;
        }
        return true;
    };
    for (int a = 1; a <= game::Cells; ++a) {
        const Picture &now = m_pictures[static_cast<std::size_t>(a)];
        if (!column(now))
            continue;
        for (int b = 1; b <= game::Cells; ++b) {
            const Picture &then = before[static_cast<std::size_t>(b)];
            const int dy = now.geometry.top() - then.geometry.top();
            if (!column(then) || then.entry != now.entry || dy <= 0 || dy >= height())
                continue;
            const QRect keptBefore(left, 0, artwork::ImageList::CellSize, height() - dy);
            if (matches(before, m_pictures, dy, keptBefore) && matches(m_pictures, before, -dy, keptBefore.translated(0, dy)))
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

QString ReelBox::pictureName(int image)
{
    return QStringLiteral("Image%1").arg(image);
}

void ReelBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QRegion bare = event->region();
    for (int image = 1; image <= game::Cells; ++image) {
        const Picture &picture = m_pictures[static_cast<std::size_t>(image)];
        if (picture.entry < 1 || !m_images || !event->region().intersects(picture.geometry))
            continue;
        painter.drawPixmap(picture.geometry.topLeft(), m_images->cell(picture.entry));
        bare -= picture.geometry;
    }
    // Where no picture lies: the gaps behind the separators, a reel not yet drawn.
    painter.setClipRegion(bare);
    painter.fillRect(rect(), palette().window());
}
