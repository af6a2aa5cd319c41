#pragma once

// The pictures the window's first frame shows, drawn when the program is built at the
// device pixel ratios most screens have, and compiled in: the plain looks' reel cells as the
// image list paints them, and the paytable. Drawing them at start-up held the first frame
// back; reading them back costs a small part of that. They are the drawing code's own
// pictures, pixel for pixel: the build draws them with it, and a test holds them to a fresh
// drawing.
//
// Each is kept as its bare pixels, row by row, as the drawing code's images hold them: 32
// bits each, 0xffRRGGBB, in the byte order of the machine that drew them, which is the one
// the program runs on. Its size follows from its name, and the resource system compresses
// it; a picture file's decoder would cost more than the drawing. Programs that link
// artwork_prerendered carry them; every other picture, and every picture at another ratio,
// is drawn.

#include <QImage>
#include <QString>

namespace artwork {

// The name a picture is kept under at a whole device pixel ratio, one for the program that
// draws them and one for the program that reads them.
inline QString prerenderedCellName(int entry, int ratio)
{
    return QStringLiteral("cell-%1@%2x.rgb32").arg(entry).arg(ratio);
}
inline QString prerenderedPaytableName(int ratio)
{
    return QStringLiteral("paytable@%1x.rgb32").arg(ratio);
}

// The kept opaque cell of an image list entry (ImageList::paint()'s result) at a device
// pixel ratio; a null image where none is kept, as for the row marker and the enlarged
// looks, drawn when first shown. Fits ImageList::KeptCells. Any thread.
QImage prerenderedCell(int entry, qreal devicePixelRatio);

// The kept paytable (paytablePicture()'s result); a null image where none is kept.
QImage prerenderedPaytable(qreal devicePixelRatio);

} // namespace artwork
