#pragma once

// The game's pictures, each drawn afresh from code or from the compiled-in drawings (none
// reads a file): the symbols, the window's fixed pictures and the program's icons.

#include "symbol.h"

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QSize>

#include <array>

namespace artwork {

enum class Pointing { Right, Left };
enum class Corner { TopRight, BottomRight, TopLeft, BottomLeft };

inline constexpr int MarkerWidth = 8;
inline constexpr int MarkerHeight = 16;
inline constexpr int CornerMarkerSize = 17;
inline constexpr int PaytableWidth = 169;
inline constexpr int PaytableHeight = 222;
inline constexpr int PaytableSymbolSize = 32;
inline constexpr int SeparatorWidth = 5;
inline constexpr int SeparatorHeight = 273;
inline constexpr std::array<int, 6> ApplicationIconSizes{16, 32, 48, 64, 128, 256};
inline constexpr int WindowIconSize = 16;

// Sizes here are logical pixels. The pictures drawn pixel by pixel come at 1; the window
// brings them to its screen's device pixel ratio with pixelArtAtRatio().

// An image of `logical` size at a device pixel ratio: the device pixels rounded up, the
// ratio set, so painters draw on it in logical pixels.
QImage imageAtRatio(QSize logical, qreal devicePixelRatio, QImage::Format format);

// The plain-look drawing of a symbol rendered into a size x size square on a transparent
// ground, at the given device pixel ratio. The image list and the paytable both draw from
// this, so they always agree. Safe to call from any thread.
QImage symbolPicture(game::Symbol symbol, int size, qreal devicePixelRatio = 1);

// The paytable, 169 x 222: one row per symbol, the best at the top, each row three small
// plain-look symbols and the amount three of them pay. Amounts come from game::Paytable.
// The rightmost 4 columns and the bottom 2 rows are plain ground, since the window shows
// the picture in a 165 x 220 frame. Drawn at the given device pixel ratio: the symbols
// from their drawings, the digits by whole device pixels.
QImage paytablePicture(qreal devicePixelRatio = 1);

// A picture drawn pixel by pixel, brought to a device pixel ratio: at a whole ratio each
// pixel becomes a square of whole device pixels, without smoothing; a ratio between whole
// ones is smoothed, as no pixel grid fits it. At 1 it is the picture itself.
QImage pixelArtAtRatio(const QImage &picture, qreal devicePixelRatio);

// One payout amount as the paytable prints it: bold gold digits on the paytable's ground,
// with a 2-pixel border of plain ground all round.
QImage amountPicture(int amount);

// The row marker, 16 high: a red arrowhead filling an 8-pixel-wide frame, its point at
// the middle of the side it points to. A wider frame (the one marker sitting in a 9-wide
// frame) gets its extra columns as plain silver on the arrowhead's back side, so the
// point stays on the frame's edge and lines up with its 8-wide siblings. Widths below 8
// are drawn 8 wide. Left is always the exact mirror image of Right.
QImage rowMarker(Pointing pointing, int width = MarkerWidth);

// A diagonal line's marker, 17 x 17: a red right-angled triangle of 12 x 12 in the corner
// of the frame farthest from the reel box, its right angle pointing at the box.
QImage cornerMarker(Corner corner);

// The strip that fills the gap between two reels, 5 x 273, plain silver.
QImage separatorStrip();

// The game window's icon, the red seven in every size of ApplicationIconSizes, each pixel
// pure red or fully transparent: at 16 x 16 for the title bar a thinner, smaller seven
// (windowIconImage()), at every larger size for docks and task switchers the drawing's
// seven filling its frame (applicationIconImage()).
QIcon applicationIcon();
QImage windowIconImage();
QImage applicationIconImage(int size);

// The application icon's scalable drawing (SVG), for installing beside the program.
QByteArray applicationIconSvg();

} // namespace artwork
