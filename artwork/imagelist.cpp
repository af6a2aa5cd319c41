/*
 * Turns entry numbers into reel cell pictures. cell() asks paint() for a picture on first use,
 * paint() lays the transparent result of image() over white, and m_cells keeps it for later calls.
 */
#include "imagelist.h"

#include "pictures.h"

#include <QPainter>

namespace artwork {

namespace {

const QColor CellGround(255, 255, 255);

// A picture centred in a transparent cell.
QImage centredInCell(const QImage &picture, QSize logical, qreal ratio)
{
    QImage cell = imageAtRatio(QSize(game::CellSize, game::CellSize), ratio, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    // Offsets are in logical pixels at any ratio: a 61-pixel symbol starts at (91 - 61) / 2 = 15,
    // an 87-pixel one at 2.
    painter.drawImage((game::CellSize - logical.width()) / 2, (game::CellSize - logical.height()) / 2, picture);
    return cell;
}

bool validEntry(int entry)
{
    return entry >= 0 && entry < ImageList::Count;
}

} // namespace

ImageList::ImageList(qreal devicePixelRatio)
    : m_ratio(devicePixelRatio)
{
}

QImage ImageList::image(int entry) const
{
    Q_ASSERT(validEntry(entry));
    if (entry == 0)
        return centredInCell(pixelArtAtRatio(rowMarker(Pointing::Right), m_ratio), QSize(MarkerWidth, MarkerHeight), m_ratio);
    const bool enlarged = entry > game::SymbolCount;
    // Entry 9 is above 6, so it is enlarged and 9 - 6 gives symbol 3.
    const auto symbol = static_cast<game::Symbol>(enlarged ? entry - game::EnlargedOffset : entry);
    const int size = enlarged ? EnlargedSymbolSize : PlainSymbolSize;
    return centredInCell(symbolPicture(symbol, size, m_ratio), QSize(size, size), m_ratio);
}

void ImageList::paint(int entry, QImage &cell) const
{
    const QSize logical(game::CellSize, game::CellSize);
    if (cell.size() != logical * m_ratio || cell.devicePixelRatio() != m_ratio
        || cell.format() != QImage::Format_RGB32)
        cell = imageAtRatio(logical, m_ratio, QImage::Format_RGB32);
    // Filling before the entry check wipes a reused image even when the entry is out of range.
    cell.fill(CellGround);
    if (!validEntry(entry))
        return;
    QPainter painter(&cell);
    painter.drawImage(0, 0, image(entry));
}

const QImage &ImageList::cell(int entry) const
{
    Q_ASSERT(validEntry(entry));
    QImage &cell = m_cells[static_cast<std::size_t>(entry)];
    // A null image marks an entry not yet drawn; paint() replaces it with a real one.
    if (cell.isNull())
        paint(entry, cell);
    return cell;
}

} // namespace artwork
