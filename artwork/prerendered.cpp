#include "prerendered.h"

#include "imagelist.h"
#include "pictures.h"

#include <QByteArray>
#include <QResource>

#include <cmath>
#include <cstring>

namespace artwork {

namespace {

// The whole ratio pictures are kept for, or 0 for a ratio between whole ones: those are
// always drawn.
int wholeRatio(qreal ratio)
{
    const auto whole = static_cast<int>(std::lround(ratio));
    return whole == ratio ? whole : 0;
}

// A kept picture of a logical size, carrying its ratio, or a null image where the program
// keeps none.
QImage kept(const QString &name, QSize logical, qreal ratio)
{
    const QResource resource(QStringLiteral(":/artwork/prerendered/") + name);
    if (!resource.isValid())
        return {};
    const QByteArray pixels = resource.uncompressedData();
    QImage picture = imageAtRatio(logical, ratio, QImage::Format_RGB32);
    if (pixels.size() != picture.sizeInBytes())
        return {};
    std::memcpy(picture.bits(), pixels.constData(), static_cast<std::size_t>(pixels.size()));
    return picture;
}

} // namespace

QImage prerenderedCell(int entry, qreal devicePixelRatio)
{
    const int whole = wholeRatio(devicePixelRatio);
    if (!whole)
        return {};
    return kept(prerenderedCellName(entry, whole), QSize(game::CellSize, game::CellSize), devicePixelRatio);
}

QImage prerenderedPaytable(qreal devicePixelRatio)
{
    const int whole = wholeRatio(devicePixelRatio);
    if (!whole)
        return {};
    return kept(prerenderedPaytableName(whole), QSize(PaytableWidth, PaytableHeight), devicePixelRatio);
}

} // namespace artwork
