#pragma once

// The reel box: one widget that paints the twelve reel pictures Image1 … Image12 from the
// image list's cached pixmaps. The pictures are plain data, not widgets, so moving them
// costs no child widget and raises no event of its own. Only what changed is painted, once
// per event loop pass: a reel that turned is scrolled as a whole and only the strip that
// comes into sight is painted; a picture that changed in place is painted alone.

#include "gamestate.h"
#include "imagelist.h"

#include <QRect>
#include <QWidget>

#include <array>

class ReelBox : public QWidget
{
    Q_OBJECT

public:
    // One reel picture as shown: its 91 x 91 place inside the box and the image-list entry
    // it shows; an entry below 1 shows nothing.
    struct Picture
    {
        QRect geometry;
        int entry = 0;
    };

    explicit ReelBox(QWidget *parent = nullptr);

    // The list the pictures are painted from; it must outlive the box.
    void setImageList(const artwork::ImageList *images);

    using Pictures = std::array<Picture, game::Cells + 1>; // index 0 unused

    // Shows the pictures 1..12 as given.
    void showPictures(const Pictures &pictures);

    // Picture `image` (1..12) as the box shows it now.
    const Picture &picture(int image) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int scrollDistance(int left, const Pictures &shown) const;

    const artwork::ImageList *m_images = nullptr;
    Pictures m_pictures{};
};
