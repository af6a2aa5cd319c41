#pragma once

// The symbol image list: thirteen pictures of a reel cell's size (game::CellSize, 91 x 91)
// from which the reel cells are painted.
// Entry s (1..6) is symbol s in its plain look, entry s + 6 the same drawing enlarged to
// nearly fill the cell (the blink frame), entry 0 the right-pointing row marker.
//
// Sizes are logical pixels. The list draws its pictures at a device pixel ratio: at 1 they
// are 91 x 91 pixels, at 2 they are 182 x 182 pixels carrying ratio 2, drawn afresh from
// the symbols' drawings, so a screen at 200 % shows no upscale. Each cell is drawn when it
// is first asked for: the window's first paint needs only the plain looks.

#include "gamestate.h"

#include <QImage>

#include <array>

namespace artwork {

class ImageList
{
public:
    static constexpr int Count = 13;

    explicit ImageList(qreal devicePixelRatio = 1);

    qreal devicePixelRatio() const { return m_ratio; }

    // Entry 0..12 on a transparent ground, 91 x 91, drawn afresh.
    QImage image(int entry) const;

    // Makes cell a 91 x 91 picture at the list's ratio, fills it white and draws the entry
    // over it. An entry outside 0..12 leaves the cell plain white.
    void paint(int entry, QImage &cell) const;

    // The result of paint(), opaque and ready to blit, drawn once. A list may be used on
    // any thread, by one thread at a time.
    const QImage &cell(int entry) const;

private:
    qreal m_ratio;
    // Drawn on first use, hence mutable: asking for a picture does not change the list.
    mutable std::array<QImage, Count> m_cells;
};

// Edge lengths of the square a symbol drawing is rendered into: the plain look stands at
// about two thirds of the cell, the enlarged look leaves a margin of 2 pixels. Each
// drawing's viewBox is the square around what it draws, so this is its drawn extent.
inline constexpr int PlainSymbolSize = 61;
inline constexpr int EnlargedSymbolSize = 87;

} // namespace artwork
