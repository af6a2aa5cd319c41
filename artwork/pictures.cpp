#include "pictures.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QSvgRenderer>
#include <QtMath>

#include <cmath>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace artwork {

namespace {

// The window's colours the pictures must merge with, and the markers' reds.
const QColor Silver(192, 192, 192);
const QColor PaytableGround(160, 160, 160);
const QColor CornerGround(194, 196, 196);
const QColor MarkerFace(238, 17, 17);
const QColor MarkerLight(254, 138, 138);
const QColor MarkerDark(191, 0, 0);
const QColor DigitFace(255, 180, 0);
const QColor DigitLight(254, 232, 110);
const QColor DigitShadow(110, 70, 0);
const QColor IconRed(255, 0, 0);

QString symbolResource(game::Symbol symbol)
{
    const std::string_view stem = game::paytableRow(symbol).stem;
    return QStringLiteral(":/artwork/symbols/%1.svg").arg(QLatin1StringView(stem.data(), qsizetype(stem.size())));
}

// A symbol's drawing, read and parsed once: parsing costs more than drawing, and every
// picture of a symbol (both looks, the paytable's, each ratio) is drawn from it. Pictures
// may be drawn on any thread, one at a time: the caller holds symbolDrawingLock.
std::mutex symbolDrawingLock;

QSvgRenderer &symbolDrawing(game::Symbol symbol)
{
    static std::array<std::unique_ptr<QSvgRenderer>, game::SymbolCount> drawings;
    auto &drawing = drawings[static_cast<std::size_t>(static_cast<int>(symbol) - 1)];
    if (!drawing) {
        drawing = std::make_unique<QSvgRenderer>(symbolResource(symbol));
        drawing->moveToThread(nullptr); // belongs to no thread: it handles no events
    }
    return *drawing;
}

QImage filledImage(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The markers are lit from above and a little from the left: an edge whose outward
// normal (nx, ny) faces that way is light, any other edge dark. Pixel rows grow downwards.
bool facesLight(int nx, int ny)
{
    return nx + 2 * ny < 0;
}

const QColor &edgeColour(int nx, int ny)
{
    return facesLight(nx, ny) ? MarkerLight : MarkerDark;
}

// Where two edges meet, the dark one wins, as on a raised button.
void paintEdgePixel(QImage &image, int x, int y, const QColor &colour)
{
    if (QColor(image.pixel(x, y)) != MarkerDark)
        image.setPixelColor(x, y, colour);
}

// --- Digits -----------------------------------------------------------------------------

// Bold digits on a grid of 6 x 9 blocks, each block 2 x 2 pixels.
constexpr int DigitColumns = 6;
constexpr int DigitRows = 9;
constexpr int DigitBlock = 2;
constexpr int DigitGap = 2;
constexpr int AmountBorder = 2;

using DigitGlyph = std::array<std::string_view, DigitRows>;

constexpr std::array<DigitGlyph, 10> DigitGlyphs{{
    {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."},
    {"..##..", ".###..", "####..", "..##..", "..##..", "..##..", "..##..", "..##..", "######"},
    {".####.", "##..##", "....##", "....##", "...##.", "..##..", ".##...", "##....", "######"},
    {".####.", "##..##", "....##", "..###.", "....##", "....##", "....##", "##..##", ".####."},
    {"...##.", "..###.", ".####.", "##.##.", "##.##.", "######", "...##.", "...##.", "...##."},
    {"######", "##....", "##....", "#####.", "....##", "....##", "....##", "##..##", ".####."},
    {".####.", "##..##", "##....", "#####.", "##..##", "##..##", "##..##", "##..##", ".####."},
    {"######", "....##", "....##", "...##.", "...##.", "..##..", "..##..", "..##..", "..##.."},
    {".####.", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", "##..##", ".####."},
    {".####.", "##..##", "##..##", "##..##", ".#####", "....##", "....##", "##..##", ".####."},
}};

constexpr int DigitWidth = DigitColumns * DigitBlock;
constexpr int DigitHeight = DigitRows * DigitBlock;

// --- Icons ------------------------------------------------------------------------------

// The title bar's seven, pixel by pixel.
constexpr std::array<std::string_view, WindowIconSize> WindowSeven{{
    "................",
    "................",
    "...##########...",
    "...##########...",
    "...#......##....",
    ".........##.....",
    ".........##.....",
    "........##......",
    "........##......",
    ".......##.......",
    ".......##.......",
    "......##........",
    "......##........",
    "......##........",
    "................",
    "................",
}};

// Antialiased edges become either pure red or nothing, so every size has the same two
// colours as the smallest. Read and written by lines: this runs for every pixel of every
// size at each start.
QImage toPureRed(const QImage &rendered)
{
    // Premultiplying leaves alpha as it is, so either form is read as it comes.
    const QImage source = rendered.format() == QImage::Format_ARGB32_Premultiplied
                              ? rendered
                              : rendered.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_ARGB32);
    const QRgb red = IconRed.rgba();
    for (int y = 0; y < source.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            to[x] = qAlpha(from[x]) >= 128 ? red : 0;
    }
    return result;
}

} // namespace

QImage imageAtRatio(QSize logical, qreal ratio, QImage::Format format)
{
    QImage image(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio), format);
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage symbolPicture(game::Symbol symbol, int size, qreal devicePixelRatio)
{
    QImage picture = imageAtRatio(QSize(size, size), devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const std::lock_guard guard(symbolDrawingLock);
    symbolDrawing(symbol).render(&painter, QRectF(0, 0, size, size));
    return picture;
}

QImage amountPicture(int amount)
{
    Q_ASSERT(amount >= 0);
    const QString digits = QString::number(amount);
    const int count = static_cast<int>(digits.size());
    const int textWidth = count * DigitWidth + (count - 1) * DigitGap;
    // One pixel right and below for the drop shadow.
    QImage picture = filledImage(textWidth + 1 + 2 * AmountBorder,
                                 DigitHeight + 1 + 2 * AmountBorder, PaytableGround);

    // First the plain mask of the digits, pixel by pixel.
    std::vector<bool> mask(static_cast<std::size_t>(textWidth * DigitHeight), false);
    for (int i = 0; i < count; ++i) {
        const auto &glyph = DigitGlyphs[static_cast<std::size_t>(digits[i].digitValue())];
        const int left = i * (DigitWidth + DigitGap);
        for (int row = 0; row < DigitRows; ++row) {
            for (int column = 0; column < DigitColumns; ++column) {
                if (glyph[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] != '#')
                    continue;
                for (int dy = 0; dy < DigitBlock; ++dy)
                    for (int dx = 0; dx < DigitBlock; ++dx)
                        mask[static_cast<std::size_t>((row * DigitBlock + dy) * textWidth + left
                                                      + column * DigitBlock + dx)] = true;
            }
        }
    }
    const auto inMask = [&mask, textWidth](int x, int y) {
        return x >= 0 && x < textWidth && y >= 0 && y < DigitHeight
               && mask[static_cast<std::size_t>(y * textWidth + x)];
    };

    // The shadow falls one pixel down and right; the face catches light on its upper and
    // left edges.
    for (int y = 0; y <= DigitHeight; ++y) {
        for (int x = 0; x <= textWidth; ++x) {
            const int px = AmountBorder + x;
            const int py = AmountBorder + y;
            if (inMask(x, y)) {
                const bool edge = !inMask(x, y - 1) || !inMask(x - 1, y);
                picture.setPixelColor(px, py, edge ? DigitLight : DigitFace);
            } else if (inMask(x - 1, y - 1)) {
                picture.setPixelColor(px, py, DigitShadow);
            }
        }
    }
    return picture;
}

QImage pixelArtAtRatio(const QImage &picture, qreal devicePixelRatio)
{
    if (devicePixelRatio == 1)
        return picture;
    const bool whole = devicePixelRatio == std::round(devicePixelRatio);
    QImage scaled = picture.scaled(qCeil(picture.width() * devicePixelRatio), qCeil(picture.height() * devicePixelRatio),
                                   Qt::IgnoreAspectRatio, whole ? Qt::FastTransformation : Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatio);
    return scaled;
}

QImage paytablePicture(qreal devicePixelRatio)
{
    // Rows of 36 pixels from the top, the symbols on the left, the amounts right-aligned
    // a few pixels inside the visible 165-pixel width.
    constexpr int RowHeight = 36;
    constexpr int TopMargin = 2;
    constexpr int SymbolLeft = 4;
    constexpr int SymbolStep = PaytableSymbolSize + 2;
    constexpr int AmountRight = 161;

    QImage picture = imageAtRatio(QSize(PaytableWidth, PaytableHeight), devicePixelRatio, QImage::Format_RGB32);
    picture.fill(PaytableGround);
    QPainter painter(&picture);
    int row = 0;
    for (auto it = game::Paytable.rbegin(); it != game::Paytable.rend(); ++it, ++row) {
        const int top = TopMargin + row * RowHeight;
        const QImage symbol = symbolPicture(it->symbol, PaytableSymbolSize, devicePixelRatio);
        for (int copy = 0; copy < 3; ++copy)
            painter.drawImage(SymbolLeft + copy * SymbolStep,
                              top + (RowHeight - PaytableSymbolSize) / 2, symbol);
        const QImage amount = amountPicture(it->payout);
        painter.drawImage(AmountRight - amount.width(), top + (RowHeight - amount.height()) / 2,
                          pixelArtAtRatio(amount, devicePixelRatio));
    }
    return picture;
}

QImage rowMarker(Pointing pointing, int width)
{
    width = qMax(width, MarkerWidth);
    const int padding = width - MarkerWidth;
    QImage marker = filledImage(width, MarkerHeight, Silver);

    // Drawn pointing right; row y reaches as far as the distance to the nearer end.
    for (int y = 0; y < MarkerHeight; ++y) {
        const bool upperHalf = y < MarkerHeight / 2;
        const int reach = upperHalf ? y : MarkerHeight - 1 - y;
        for (int x = 0; x <= reach; ++x)
            marker.setPixelColor(padding + x, y, MarkerFace);
        paintEdgePixel(marker, padding, y, edgeColour(-1, 0));                 // back
        paintEdgePixel(marker, padding + reach, y, edgeColour(1, upperHalf ? -1 : 1)); // slant
    }
    return pointing == Pointing::Right ? marker : marker.mirrored(true, false);
}

QImage cornerMarker(Corner corner)
{
    constexpr int Legs = 12;
    constexpr int Near = CornerMarkerSize - Legs; // 5: the box-side inner corner
    constexpr int Far = Legs - 1;                 // 11

    // The right angle's pixel and the directions its legs run, away from the box.
    int vx = Near;
    int vy = Far;
    int sx = 1;
    int sy = -1;
    switch (corner) {
    case Corner::TopRight:
        break;
    case Corner::BottomRight:
        vy = Near;
        sy = 1;
        break;
    case Corner::TopLeft:
        vx = Far;
        sx = -1;
        break;
    case Corner::BottomLeft:
        vx = Far;
        vy = Near;
        sx = -1;
        sy = 1;
        break;
    }

    QImage marker = filledImage(CornerMarkerSize, CornerMarkerSize, CornerGround);
    for (int b = 0; b < Legs; ++b) {
        for (int a = 0; a + b < Legs; ++a) {
            const int x = vx + sx * a;
            const int y = vy + sy * b;
            marker.setPixelColor(x, y, MarkerFace);
            if (a == 0)
                paintEdgePixel(marker, x, y, edgeColour(-sx, 0));
            if (b == 0)
                paintEdgePixel(marker, x, y, edgeColour(0, -sy));
            if (a + b == Legs - 1)
                paintEdgePixel(marker, x, y, edgeColour(sx, sy));
        }
    }
    return marker;
}

QImage separatorStrip()
{
    return filledImage(SeparatorWidth, SeparatorHeight, Silver);
}

QByteArray applicationIconSvg()
{
    QFile file(QStringLiteral(":/artwork/icons/application-seven.svg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage applicationIconImage(int size)
{
    QImage rendered(size, size, QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    QSvgRenderer renderer(applicationIconSvg());
    QPainter painter(&rendered);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return toPureRed(rendered);
}

QImage windowIconImage()
{
    QImage image(WindowIconSize, WindowIconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < WindowIconSize; ++y)
        for (int x = 0; x < WindowIconSize; ++x)
            if (WindowSeven[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
                image.setPixelColor(x, y, IconRed);
    return image;
}

QIcon applicationIcon()
{
    QIcon icon(QPixmap::fromImage(windowIconImage()));
    for (const int size : ApplicationIconSizes) {
        if (size > WindowIconSize)
            icon.addPixmap(QPixmap::fromImage(applicationIconImage(size)));
    }
    return icon;
}

} // namespace artwork
