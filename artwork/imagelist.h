#pragma once

// The symbol image list: thirteen 91 x 91 pictures from which the reel cells are painted.
// Entry s (1..6) is symbol s in its plain look, entry s + 6 the same drawing enlarged to
// nearly fill the cell (the blink frame), entry 0 the right-pointing row marker.

#include "symbol.h"

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <array>

namespace artwork {

class ImageList
{
public:
    static constexpr int CellSize = 91;
    static constexpr int Count = 13;

    // Renders every entry once; needs a running QGuiApplication (for the cached pixmaps).
    ImageList();

    // Entry 0..12 on a transparent ground, 91 x 91.
    const QImage &image(int entry) const;

    // Makes cell a 91 x 91 picture, fills it white and draws the entry over it. An entry
    // outside 0..12 leaves the cell plain white.
    void paint(int entry, QImage &cell) const;

    // The result of paint(), opaque and ready to blit.
    const QPixmap &cell(int entry) const;

private:
    std::array<QImage, Count> m_images;
    std::array<QPixmap, Count> m_cells;
};

// Edge lengths of the square a symbol drawing is rendered into: the plain look stands at
// about two thirds of the cell, the enlarged look leaves a margin of 2 pixels. Each
// drawing's viewBox is the square around what it draws, so this is its drawn extent.
inline constexpr int PlainSymbolSize = 61;
inline constexpr int EnlargedSymbolSize = 87;

// The plain-look drawing of a symbol rendered into a size x size square on a transparent
// ground. The image list and the paytable both draw from this, so they always agree.
QImage symbolPicture(game::Symbol symbol, int size);

} // namespace artwork
