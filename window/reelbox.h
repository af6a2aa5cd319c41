#pragma once

// The reel box: one widget that paints the twelve reel pictures from the image list's
// cached cells, on a surface of its own beneath whatever the form puts into the box (the
// separators), and holds the symbol each visible cell shows a listener. The pictures are
// plain data, not widgets, so moving them costs no child widget and raises no event of its
// own. Only what changed is painted, once per event loop pass: a reel whose pictures moved
// down together with what they show is shifted on screen by that distance and only the
// strip that comes into sight is painted; a picture that changed in place is painted alone.

#include "gamestate.h"
#include "imagelist.h"
#include "pictures.h"

#include <QRect>
#include <QWidget>

#include <array>

class ReelBox : public QWidget
{
    Q_OBJECT

public:
    // The reels stand side by side, a separator's width apart.
    static constexpr int ReelPitch = game::CellSize + artwork::SeparatorWidth;
    static constexpr int reelLeft(int reel) { return (reel - 1) * ReelPitch; } // 0, 96, 192

    // One reel picture as shown: its cell-sized place inside the box and the image-list
    // entry it shows; an entry below 1 shows nothing.
    struct Picture
    {
        QRect geometry;
        int entry = 0;

        bool operator==(const Picture &) const = default;
    };

    explicit ReelBox(QWidget *parent = nullptr);

    // The list the pictures are painted from; it must outlive the box.
    void setImageList(const artwork::ImageList *images);

    using Pictures = std::array<Picture, game::Cells + 1>; // pictures 1..12, index 0 unused
    using Motion = std::array<int, game::Reels + 1>;       // pixels per reel 1..3, index 0 unused

    // Shows the pictures 1..12 as given. Where a reel's pictures changed, `moved` says how
    // far down they moved together with what they show (0: they changed in place).
    void showPictures(const Pictures &pictures, const Motion &moved);

    // Picture `number` (1..12) as the box shows it now.
    const Picture &picture(int number) const;

    // The symbol a visible cell (4..12) shows a listener: what its reel last stopped on
    // there, 0 before the first stop; the pictures turning over it change nothing.
    int symbol(int cell) const { return m_symbols[static_cast<std::size_t>(cell)]; }
    // Returns whether the cell's symbol changed.
    bool setSymbol(int cell, int symbol);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Surface;
    // Paints the pictures on the surface, where `region` asks.
    void paintPictures(QWidget *surface, const QRegion &region) const;

    Surface *m_surface;
    const artwork::ImageList *m_images = nullptr;
    Pictures m_pictures{};
    std::array<int, game::Cells + 1> m_symbols{}; // cells 1..12, the hidden row's unused
};
