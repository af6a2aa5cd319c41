#include "imagelist.h"

#include "pictures.h"

#include <QPainter>
#include <QString>
#include <QSvgRenderer>

namespace artwork {

namespace {

const QColor CellGround(255, 255, 255);

QString symbolResource(game::Symbol symbol)
{
    const std::string_view stem = game::paytableRow(symbol).stem;
    return QStringLiteral(":/artwork/symbols/%1.svg").arg(QLatin1StringView(stem.data(), qsizetype(stem.size())));
}

QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A symbol's drawing centred in a transparent cell, rendered at the given size.
QImage symbolCell(game::Symbol symbol, int size)
{
    QImage cell = transparentImage(QSize(ImageList::CellSize, ImageList::CellSize));
    const int offset = (ImageList::CellSize - size) / 2;
    QPainter painter(&cell);
    painter.drawImage(offset, offset, symbolPicture(symbol, size));
    return cell;
}

// Entry 0: the row marker's drawing centred in the cell.
QImage markerCell()
{
    const QImage marker = rowMarker(Pointing::Right);
    QImage cell = transparentImage(QSize(ImageList::CellSize, ImageList::CellSize));
    QPainter painter(&cell);
    painter.drawImage((ImageList::CellSize - marker.width()) / 2,
                      (ImageList::CellSize - marker.height()) / 2, marker);
    return cell;
}

bool validEntry(int entry)
{
    return entry >= 0 && entry < ImageList::Count;
}

} // namespace

QImage symbolPicture(game::Symbol symbol, int size)
{
    QImage picture = transparentImage(QSize(size, size));
    QSvgRenderer renderer(symbolResource(symbol));
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return picture;
}

ImageList::ImageList()
{
    m_images[0] = markerCell();
    for (int s = 1; s <= game::SymbolCount; ++s) {
        const auto symbol = static_cast<game::Symbol>(s);
        m_images[static_cast<std::size_t>(s)] = symbolCell(symbol, PlainSymbolSize);
        m_images[static_cast<std::size_t>(s + game::EnlargedOffset)] =
            symbolCell(symbol, EnlargedSymbolSize);
    }
    for (int entry = 0; entry < Count; ++entry) {
        QImage opaque;
        paint(entry, opaque);
        m_cells[static_cast<std::size_t>(entry)] = QPixmap::fromImage(opaque);
    }
}

const QImage &ImageList::image(int entry) const
{
    Q_ASSERT(validEntry(entry));
    return m_images[static_cast<std::size_t>(entry)];
}

void ImageList::paint(int entry, QImage &cell) const
{
    if (cell.size() != QSize(CellSize, CellSize) || cell.format() != QImage::Format_RGB32)
        cell = QImage(CellSize, CellSize, QImage::Format_RGB32);
    cell.fill(CellGround);
    if (!validEntry(entry))
        return;
    QPainter painter(&cell);
    painter.drawImage(0, 0, m_images[static_cast<std::size_t>(entry)]);
}

const QPixmap &ImageList::cell(int entry) const
{
    Q_ASSERT(validEntry(entry));
    return m_cells[static_cast<std::size_t>(entry)];
}

} // namespace artwork
