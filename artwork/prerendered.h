#pragma once

// The pictures the window shows first, drawn when the program is built, at the device
// pixel ratios most screens have, and compiled in: each reel cell as the image list paints
// it and the paytable. Drawing them costs a start more than all else the window does before
// its first frame; reading them back costs a small fraction of that. They are what the
// drawing code makes, pixel for pixel (the build draws them with it, and a test holds them
// to a fresh drawing), and opaque, so a lossless picture file keeps every pixel.
// Programs that link artwork_prerendered carry them; at any other ratio, the pictures are
// drawn as before.

#include <QImage>
#include <QString>

#include <cmath>

namespace artwork {

// The name a picture is kept under at a whole device pixel ratio, one for the program that
// draws them and one for the program that reads them.
inline QString prerenderedCellName(int entry, int ratio)
{
    return QStringLiteral("cell-%1@%2x.png").arg(entry).arg(ratio);
}
inline QString prerenderedPaytableName(int ratio)
{
    return QStringLiteral("paytable@%1x.png").arg(ratio);
}

// The kept opaque cell of an image list entry (ImageList::paint()'s result) at a device
// pixel ratio; a null image where none is kept. Fits ImageList::KeptCells. Any thread.
QImage prerenderedCell(int entry, qreal devicePixelRatio);

// The kept paytable (paytablePicture()'s result); a null image where none is kept.
QImage prerenderedPaytable(qreal devicePixelRatio);

} // namespace artwork
