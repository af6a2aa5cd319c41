#include "prerendered.h"

namespace artwork {

namespace {

// The whole ratio pictures are kept for, or 0 for a ratio between whole ones: those are
// always drawn.
int wholeRatio(qreal ratio)
{
    const auto whole = static_cast<int>(std::lround(ratio));
    return whole == ratio ? whole : 0;
}

// A kept picture, carrying its ratio, or a null image where the program keeps none.
QImage kept(const QString &name, qreal ratio)
{
    QImage picture(QStringLiteral(":/artwork/prerendered/") + name);
    if (!picture.isNull())
        picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace

QImage prerenderedCell(int entry, qreal devicePixelRatio)
{
    const int whole = wholeRatio(devicePixelRatio);
    return whole ? kept(prerenderedCellName(entry, whole), devicePixelRatio) : QImage();
}

QImage prerenderedPaytable(qreal devicePixelRatio)
{
    const int whole = wholeRatio(devicePixelRatio);
    return whole ? kept(prerenderedPaytableName(whole), devicePixelRatio) : QImage();
}

} // namespace artwork
