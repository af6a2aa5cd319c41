#include "imagelist.h"

#include "pictures.h"

#include <QPainter>
#include <QtMath>
#include <QString>
#include <QSvgRenderer>

#include <memory>
#include <mutex>
#include <utility>

namespace artwork {

namespace {

const QColor CellGround(255, 255, 255);

QString symbolResource(game::Symbol symbol)
{
    const std::string_view stem = game::paytableRow(symbol).stem;
    return QStringLiteral(":/artwork/symbols/%1.svg").arg(QLatin1StringView(stem.data(), qsizetype(stem.size())));
}

// A symbol's drawing, read and parsed once: parsing costs more than drawing, and every
// picture of a symbol (both looks, the paytable's, each ratio) is drawn from it. Pictures
// may be drawn on any thread, one at a time: the caller holds symbolDrawingLock.
std::mutex symbolDrawingLock;

QSvgRenderer &symbolDrawing(game::Symbol symbol)
{
    static std::array<std::unique_ptr<QSvgRenderer>, game::SymbolCount> drawings;
    auto &drawing = drawings[static_cast<std::size_t>(static_cast<int>(symbol) - 1)];
    if (!drawing) {
        drawing = std::make_unique<QSvgRenderer>(symbolResource(symbol));
        drawing->moveToThread(nullptr); // belongs to no thread: it handles no events
    }
    return *drawing;
}

QImage transparentImage(QSize logical, qreal ratio)
{
    QImage image = imageAtRatio(logical, ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A symbol's drawing centred in a transparent cell, rendered at the given size.
QImage symbolCell(game::Symbol symbol, int size, qreal ratio)
{
    QImage cell = transparentImage(QSize(game::CellSize, game::CellSize), ratio);
    const int offset = (game::CellSize - size) / 2;
    QPainter painter(&cell);
    painter.drawImage(offset, offset, symbolPicture(symbol, size, ratio));
    return cell;
}

// Entry 0: the row marker's drawing centred in the cell.
QImage markerCell(qreal ratio)
{
    const QImage marker = pixelArtAtRatio(rowMarker(Pointing::Right), ratio);
    QImage cell = transparentImage(QSize(game::CellSize, game::CellSize), ratio);
    QPainter painter(&cell);
    painter.drawImage((game::CellSize - MarkerWidth) / 2, (game::CellSize - MarkerHeight) / 2, marker);
    return cell;
}

QImage entryPicture(int entry, qreal ratio)
{
    if (entry == 0)
        return markerCell(ratio);
    const bool enlarged = entry > game::SymbolCount;
    const auto symbol = static_cast<game::Symbol>(enlarged ? entry - game::EnlargedOffset : entry);
    return symbolCell(symbol, enlarged ? EnlargedSymbolSize : PlainSymbolSize, ratio);
}

bool validEntry(int entry)
{
    return entry >= 0 && entry < ImageList::Count;
}

} // namespace

QImage imageAtRatio(QSize logical, qreal ratio, QImage::Format format)
{
    QImage image(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio), format);
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage symbolPicture(game::Symbol symbol, int size, qreal devicePixelRatio)
{
    QImage picture = transparentImage(QSize(size, size), devicePixelRatio);
    QPainter painter(&picture);
    const std::lock_guard guard(symbolDrawingLock);
    symbolDrawing(symbol).render(&painter, QRectF(0, 0, size, size));
    return picture;
}

ImageList::ImageList(qreal devicePixelRatio, KeptCells kept)
    : m_ratio(devicePixelRatio)
    , m_kept(kept)
{
}

const QImage &ImageList::image(int entry) const
{
    Q_ASSERT(validEntry(entry));
    QImage &image = m_images[static_cast<std::size_t>(entry)];
    if (image.isNull())
        image = entryPicture(entry, m_ratio);
    return image;
}

void ImageList::paint(int entry, QImage &cell) const
{
    const QSize logical(game::CellSize, game::CellSize);
    if (cell.size() != logical * m_ratio || cell.devicePixelRatio() != m_ratio
        || cell.format() != QImage::Format_RGB32)
        cell = imageAtRatio(logical, m_ratio, QImage::Format_RGB32);
    cell.fill(CellGround);
    if (!validEntry(entry))
        return;
    QPainter painter(&cell);
    painter.drawImage(0, 0, image(entry));
}

void ImageList::prepareCell(int entry) const
{
    Q_ASSERT(validEntry(entry));
    const auto index = static_cast<std::size_t>(entry);
    QImage &prepared = m_preparedCells[index];
    if (!prepared.isNull() || !m_cells[index].isNull())
        return;
    if (m_kept)
        prepared = m_kept(entry, m_ratio);
    if (prepared.isNull())
        paint(entry, prepared);
}

const QPixmap &ImageList::cell(int entry) const
{
    Q_ASSERT(validEntry(entry));
    const auto index = static_cast<std::size_t>(entry);
    QPixmap &cell = m_cells[index];
    if (cell.isNull()) {
        prepareCell(entry);
        // Moved, not copied: the pixmap takes over the image's pixels where it can.
        cell = QPixmap::fromImage(std::exchange(m_preparedCells[index], QImage()));
    }
    return cell;
}

} // namespace artwork
