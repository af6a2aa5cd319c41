#pragma once

// The symbol image list: thirteen pictures of a reel cell's size (game::CellSize, 91 x 91)
// from which the reel cells are painted.
// Entry s (1..6) is symbol s in its plain look, entry s + 6 the same drawing enlarged to
// nearly fill the cell (the blink frame), entry 0 the right-pointing row marker.
//
// Sizes are logical pixels. The list draws its pictures at a device pixel ratio: at 1 they
// are 91 x 91 pixels, at 2 they are 182 x 182 pixels carrying ratio 2, drawn afresh from
// the symbols' drawings, so a screen at 200 % shows no upscale. Each entry is drawn when it
// is first asked for: the window's first paint needs only the plain looks. A list may be
// given cells made ahead (prerendered.h), which it then takes instead of drawing them.

#include "gamestate.h"
#include "symbol.h"

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <array>

namespace artwork {

class ImageList
{
public:
    static constexpr int Count = 13;

    // Where a list finds an entry's opaque cell made ahead, the same as paint() makes it;
    // a null image where none is kept for the entry at the ratio.
    using KeptCells = QImage (*)(int entry, qreal devicePixelRatio);

    explicit ImageList(qreal devicePixelRatio = 1, KeptCells kept = nullptr);

    qreal devicePixelRatio() const { return m_ratio; }

    // Entry 0..12 on a transparent ground, 91 x 91. A list may be used on any thread, by
    // one thread at a time, except for cell(), which needs the GUI thread.
    const QImage &image(int entry) const;

    // Makes cell a 91 x 91 picture at the list's ratio, fills it white and draws the entry
    // over it. An entry outside 0..12 leaves the cell plain white.
    void paint(int entry, QImage &cell) const;

    // Makes the entry's cell ready on any thread (kept or painted), so that cell() on the
    // GUI thread only wraps it.
    void prepareCell(int entry) const;

    // The result of paint(), opaque and ready to blit.
    const QPixmap &cell(int entry) const;

private:
    qreal m_ratio;
    KeptCells m_kept;
    // Drawn on first use, hence mutable: asking for a picture does not change the list.
    mutable std::array<QImage, Count> m_images;
    mutable std::array<QImage, Count> m_preparedCells; // until cell() takes them over
    mutable std::array<QPixmap, Count> m_cells;
};

// Edge lengths of the square a symbol drawing is rendered into: the plain look stands at
// about two thirds of the cell, the enlarged look leaves a margin of 2 pixels. Each
// drawing's viewBox is the square around what it draws, so this is its drawn extent.
inline constexpr int PlainSymbolSize = 61;
inline constexpr int EnlargedSymbolSize = 87;

// The plain-look drawing of a symbol rendered into a size x size square (logical pixels) on
// a transparent ground, at the given device pixel ratio. The image list and the paytable
// both draw from this, so they always agree. Safe to call from any thread.
QImage symbolPicture(game::Symbol symbol, int size, qreal devicePixelRatio = 1);

// An image of `logical` size at a device pixel ratio: the device pixels rounded up, the
// ratio set, so painters draw on it in logical pixels.
QImage imageAtRatio(QSize logical, qreal devicePixelRatio, QImage::Format format);

} // namespace artwork
