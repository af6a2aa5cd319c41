#include "reelbox.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>

#include <cmath>
#include <utility>

using namespace game;

// The surface the pictures are painted on: the box's first child, so the separators the
// form puts into the box lie over it as its siblings. A strip that comes into sight is
// then painted alone; were the box itself shifted, Qt would visit the box's children, the
// separators, on every tick.
class ReelBox::Surface : public QWidget
{
public:
    explicit Surface(ReelBox *box)
        : QWidget(box)
    {
        // Its paint covers every pixel it is asked for, so nothing is filled beneath it.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Drawn for the eye alone: a reader reads the cells from the box.
        setProperty("decoration", true);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        static_cast<const ReelBox *>(parentWidget())->paintPictures(this, event->region());
    }
};

ReelBox::ReelBox(QWidget *parent)
    : QWidget(parent)
    , m_surface(new Surface(this))
{
    // The surface covers the box whole, so nothing is filled beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReelBox::setImageList(const artwork::ImageList *images)
{
    m_images = images;
    m_surface->update();
}

void ReelBox::resizeEvent(QResizeEvent *event)
{
    m_surface->resize(event->size());
    QWidget::resizeEvent(event);
}

void ReelBox::showPictures(const Pictures &shown, const Motion &moved)
{
    const Pictures before = std::exchange(m_pictures, shown);
    std::array<bool, Reels + 1> shifted{};
    for (int number = 1; number <= Cells; ++number) {
        const auto i = static_cast<std::size_t>(number);
        if (before[i] == shown[i])
            continue;
        const int reel = reelOf(cellOfPicture(number));
        const auto r = static_cast<std::size_t>(reel);
        const int distance = moved[r];
        if (distance > 0 && distance < height()) {
            // The reel's column is shifted as a whole, once, and Qt paints the strip that
            // comes into sight. Each reel is shifted on its own, even when all move alike:
            // shifting the gaps too would repaint the separators lying over them.
            if (!std::exchange(shifted[r], true))
                m_surface->scroll(0, distance, QRect(reelLeft(reel), 0, CellSize, height()));
        } else {
            // In place, or further than the box is high: its old and new place make one
            // rectangle within its column.
            m_surface->update(before[i].geometry.united(shown[i].geometry));
        }
    }
}

const ReelBox::Picture &ReelBox::picture(int number) const
{
    Q_ASSERT(number >= 1 && number <= Cells);
    return m_pictures[static_cast<std::size_t>(number)];
}

bool ReelBox::setSymbol(int cell, int symbol)
{
    return std::exchange(m_symbols[static_cast<std::size_t>(cell)], symbol) != symbol;
}

void ReelBox::paintPictures(QWidget *surface, const QRegion &region) const
{
    QPainter painter(surface);
    // At a whole device pixel ratio the cells, drawn at it, are copied in device pixels under
    // a one-rectangle clip, which Qt copies row by row; a clip of several rectangles or a
    // scale takes its general path, several times the cost on every tick.
    const qreal ratio = painter.device()->devicePixelRatio();
    const bool devicePixels = m_images && m_images->devicePixelRatio() == ratio && ratio == std::round(ratio);
    const int scale = devicePixels ? static_cast<int>(ratio) : 1;
    const bool oneRect = region.rectCount() == 1;
    if (devicePixels)
        painter.scale(1 / ratio, 1 / ratio);
    std::array<bool, Cells + 1> drawn{};
    QRegion bare; // parts the pictures may leave uncovered: a reel not yet drawn, the gaps
    for (const QRect &part : region) {
        std::array<QRect, Cells> pieces;
        std::size_t count = 0;
        for (int number = 1; number <= Cells; ++number) {
            const Picture &picture = m_pictures[static_cast<std::size_t>(number)];
            const QRect &place = picture.geometry;
            if (picture.entry < 1 || !m_images || place.left() > part.right() || place.right() < part.left())
                continue; // another reel's
            const QRect piece = part & place;
            if (piece.isEmpty())
                continue;
            pieces[count++] = piece;
            const QImage &cell = m_images->cell(picture.entry);
            if (devicePixels) {
                const QRect target(piece.topLeft() * scale, piece.size() * scale);
                if (!oneRect)
                    painter.setClipRect(target);
                painter.drawImage(target, cell, target.translated(-place.topLeft() * scale));
            } else if (!std::exchange(drawn[static_cast<std::size_t>(number)], true)) {
                painter.drawImage(place.topLeft(), cell); // whole, within the region
            }
        }
        // Covered for certain when the pieces fill the part's area without overlapping.
        long long area = 0;
        bool overlap = false;
        for (std::size_t i = 0; i < count; ++i) {
            area += static_cast<long long>(pieces[i].width()) * pieces[i].height();
            for (std::size_t j = 0; j < i; ++j)
                overlap = overlap || pieces[i].intersects(pieces[j]);
        }
        if (overlap || area != static_cast<long long>(part.width()) * part.height())
            bare += part;
    }
    if (bare.isEmpty())
        return;
    for (const Picture &picture : m_pictures) {
        if (picture.entry >= 1 && m_images)
            bare -= picture.geometry;
    }
    painter.resetTransform();
    painter.setClipRegion(bare);
    painter.fillRect(rect(), palette().window());
}
