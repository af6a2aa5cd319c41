// The game's pictures: the symbol image list, the fixed pictures of the window and the
// icons. Colours and sizes are the ones the window is laid out with; the ground of the
// pictures that stand on the form is read off the real form.

#include "imagelist.h"
#include "images.h"
#include "pictures.h"
#include "symbol.h"
#include "unit1.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QtTest>

#include <cstdlib>
#include <set>

using artwork::Corner;
using artwork::ImageList;
using artwork::Pointing;
using game::Symbol;
using testing::opaque;

Q_DECLARE_METATYPE(Corner)
Q_DECLARE_METATYPE(Symbol)

namespace {

const QColor PaytableGround(160, 160, 160);
const QColor CornerGround(194, 196, 196);
const QColor MarkerFace(238, 17, 17);
const QColor MarkerLight(254, 138, 138);
const QColor MarkerDark(191, 0, 0);
const QColor White(255, 255, 255);

// What the window shows around the row markers and the separators: the ground of the
// widget they stand on, as the real form sets it up.
QColor formGround()
{
    static const QColor ground = [] {
        TForm1 form;
        const auto *marker = form.findChild<QLabel *>(QStringLiteral("Image13"));
        const QWidget *under = marker->parentWidget();
        return under->palette().color(under->backgroundRole());
    }();
    return ground;
}

QColor at(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

bool allPixels(const QImage &image, const QRect &area, const QColor &colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (at(image, x, y) != colour)
                return false;
    return true;
}

// The smallest rectangle holding every pixel that is not white.
QRect drawnExtent(const QImage &cell)
{
    QRect extent;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (at(cell, x, y) != White)
                extent |= QRect(x, y, 1, 1);
    return extent;
}

// Both looks of one drawing, cropped to what is drawn and brought to one small size.
QImage normalisedDrawing(const QImage &cell)
{
    return cell.copy(drawnExtent(cell))
        .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

int difference(const QImage &a, const QImage &b)
{
    int sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                   + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum;
}

// Top left corners of every place where `needle` appears pixel for pixel in `haystack`.
QList<QPoint> occurrences(const QImage &haystack, const QImage &needle)
{
    QList<QPoint> found;
    for (int top = 0; top + needle.height() <= haystack.height(); ++top) {
        for (int left = 0; left + needle.width() <= haystack.width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < needle.height(); ++y)
                for (int x = 0; same && x < needle.width(); ++x)
                    same = haystack.pixel(left + x, top + y) == needle.pixel(x, y);
            if (same)
                found.append(QPoint(left, top));
        }
    }
    return found;
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void drawingsAreCompiledIn();
    void imageListEntries();
    void symbolLooks_data();
    void symbolLooks();
    void rowMarkerColours_data();
    void rowMarkerColours();
    void rowMarkerMirrors_data();
    void rowMarkerMirrors();
    void cornerMarkers_data();
    void cornerMarkers();
    void separatorStrip();
    void paytableGround();
    void paytableRows_data();
    void paytableRows();
    void icons_data();
    void icons();

private:
    ImageList m_list;
};

void TestArtwork::drawingsAreCompiledIn()
{
    // A program linking the static library must carry its resources, or every symbol
    // would come out blank.
    QVERIFY(artwork::applicationIconSvg().contains("<svg"));
    QVERIFY(drawnExtent(opaque(m_list.image(1))).isValid());
}

void TestArtwork::imageListEntries()
{
    std::set<QByteArray> seen;
    for (int entry = 0; entry < ImageList::Count; ++entry) {
        QCOMPARE(m_list.image(entry).size(), QSize(91, 91));
        QCOMPARE(m_list.cell(entry).size(), QSize(91, 91));

        QImage cell(7, 300, QImage::Format_Mono); // any old bitmap is resized and repainted
        m_list.paint(entry, cell);
        QCOMPARE(cell.size(), QSize(91, 91));
        QCOMPARE(at(cell, 0, 0), White);
        QCOMPARE(opaque(cell), opaque(m_list.cell(entry)));

        seen.insert(QByteArray(reinterpret_cast<const char *>(cell.constBits()),
                               static_cast<int>(cell.sizeInBytes())));
    }
    QCOMPARE(seen.size(), std::size_t(ImageList::Count));

    // Entry 0 is the row marker, centred.
    QImage marker;
    m_list.paint(0, marker);
    QCOMPARE(drawnExtent(marker), QRect(41, 37, 8, 16));
    QCOMPARE(marker.copy(41, 37, 8, 16), opaque(artwork::rowMarker(Pointing::Right)));
}

void TestArtwork::symbolLooks_data()
{
    QTest::addColumn<Symbol>("symbol");
    QTest::newRow("lemon") << Symbol::Lemon;
    QTest::newRow("plum") << Symbol::Plum;
    QTest::newRow("strawberry") << Symbol::Strawberry;
    QTest::newRow("grapes") << Symbol::Grapes;
    QTest::newRow("cherries") << Symbol::Cherries;
    QTest::newRow("seven") << Symbol::Seven;
}

void TestArtwork::symbolLooks()
{
    QFETCH(Symbol, symbol);
    const int s = static_cast<int>(symbol);
    QImage plainCell;
    QImage enlargedCell;
    m_list.paint(s, plainCell);
    m_list.paint(s + game::EnlargedOffset, enlargedCell);
    const QRect plain = drawnExtent(plainCell);
    const QRect enlarged = drawnExtent(enlargedCell);

    // The plain look stands at about two thirds of the cell; the enlarged one reaches to
    // within a few pixels of the edge in its longer direction.
    const int plainSize = qMax(plain.width(), plain.height());
    const int enlargedSize = qMax(enlarged.width(), enlarged.height());
    QVERIFY2(plainSize >= 54 && plainSize <= 68, qPrintable(QString::number(plainSize)));
    QVERIFY2(enlargedSize >= 83, qPrintable(QString::number(enlargedSize)));
    QVERIFY(enlarged.width() * 4 > plain.width() * 5);
    QVERIFY(enlarged.height() * 4 > plain.height() * 5);

    for (const QRect &extent : {plain, enlarged}) {
        const int leftMargin = extent.left();
        const int rightMargin = 90 - extent.right();
        const int topMargin = extent.top();
        const int bottomMargin = 90 - extent.bottom();
        QVERIFY(std::abs(leftMargin - rightMargin) <= 2);
        QVERIFY(std::abs(topMargin - bottomMargin) <= 2);
    }

    // The two looks are one drawing: brought to one size they resemble each other more
    // than the plain look of any other symbol.
    const QImage big = normalisedDrawing(enlargedCell);
    const int own = difference(big, normalisedDrawing(plainCell));
    for (int other = 1; other <= game::SymbolCount; ++other) {
        if (other == s)
            continue;
        QImage otherCell;
        m_list.paint(other, otherCell);
        QVERIFY2(own * 2 < difference(big, normalisedDrawing(otherCell)),
                 qPrintable(QStringLiteral("too like symbol %1").arg(other)));
    }
}

void TestArtwork::rowMarkerColours_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("top right ground") << QPoint(7, 0) << formGround();
    QTest::newRow("bottom right ground") << QPoint(7, 15) << formGround();
    QTest::newRow("beside upper slant") << QPoint(5, 3) << formGround();
    QTest::newRow("back top") << QPoint(0, 0) << MarkerLight;
    QTest::newRow("back middle") << QPoint(0, 8) << MarkerLight;
    QTest::newRow("upper slant") << QPoint(4, 4) << MarkerLight;
    QTest::newRow("point upper") << QPoint(7, 7) << MarkerLight;
    QTest::newRow("point lower") << QPoint(7, 8) << MarkerDark;
    QTest::newRow("lower slant") << QPoint(4, 11) << MarkerDark;
    QTest::newRow("face") << QPoint(3, 8) << MarkerFace;
    QTest::newRow("face near point") << QPoint(6, 8) << MarkerFace;
}

void TestArtwork::rowMarkerColours()
{
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);
    const QImage marker = artwork::rowMarker(Pointing::Right);
    QCOMPARE(marker.size(), QSize(8, 16));
    QCOMPARE(at(marker, pixel.x(), pixel.y()), colour);
}

void TestArtwork::rowMarkerMirrors_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("8 wide") << 8;
    QTest::newRow("9 wide") << 9;
}

void TestArtwork::rowMarkerMirrors()
{
    QFETCH(int, width);
    const QImage left = artwork::rowMarker(Pointing::Left, width);
    const QImage right = artwork::rowMarker(Pointing::Right, width);
    QCOMPARE(left.size(), QSize(width, 16));
    QCOMPARE(left, right.mirrored(true, false));

    // The arrowhead fills its 8 columns: the back covers the whole height and the point
    // touches the frame's edge in the middle two rows only.
    const int back = width - 8;
    for (int y = 0; y < 16; ++y) {
        QVERIFY(at(right, back, y) != formGround());
        QCOMPARE(at(right, width - 1, y) != formGround(), y == 7 || y == 8);
    }

    // A wider frame adds plain silver behind the arrowhead; the point stays on the frame's
    // edge, where the 8-wide markers have it.
    const QImage narrow = artwork::rowMarker(Pointing::Left);
    QCOMPARE(left.copy(0, 0, 8, 16), narrow);
    QVERIFY(allPixels(left, QRect(8, 0, width - 8, 16), formGround()));
}

void TestArtwork::cornerMarkers_data()
{
    QTest::addColumn<Corner>("corner");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("rightAngle"); // the triangle's corner nearest the reel box
    QTest::newRow("top right") << Corner::TopRight << QRect(5, 0, 12, 12) << QPoint(5, 11);
    QTest::newRow("bottom right") << Corner::BottomRight << QRect(5, 5, 12, 12) << QPoint(5, 5);
    QTest::newRow("top left") << Corner::TopLeft << QRect(0, 0, 12, 12) << QPoint(11, 11);
    QTest::newRow("bottom left") << Corner::BottomLeft << QRect(0, 5, 12, 12) << QPoint(11, 5);
}

void TestArtwork::cornerMarkers()
{
    QFETCH(Corner, corner);
    QFETCH(QRect, area);
    QFETCH(QPoint, rightAngle);
    const QImage marker = artwork::cornerMarker(corner);
    QCOMPARE(marker.size(), QSize(17, 17));

    const QSet<QRgb> reds{MarkerFace.rgb(), MarkerLight.rgb(), MarkerDark.rgb()};
    int redPixels = 0;
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 17; ++x) {
            const QRgb pixel = marker.pixel(x, y);
            if (!area.contains(x, y))
                QCOMPARE(QColor(pixel), CornerGround);
            else if (reds.contains(pixel))
                ++redPixels;
            else
                QCOMPARE(QColor(pixel), CornerGround);
        }
    }
    // Both legs run the full 12 pixels from the right angle, the far corner stays ground,
    // and the triangle is half the square, diagonal included.
    const QPoint far(area.left() + area.right() - rightAngle.x(),
                     area.top() + area.bottom() - rightAngle.y());
    for (int i = 0; i < 12; ++i) {
        QVERIFY(reds.contains(marker.pixel(area.left() + i, rightAngle.y())));
        QVERIFY(reds.contains(marker.pixel(rightAngle.x(), area.top() + i)));
    }
    QCOMPARE(at(marker, far.x(), far.y()), CornerGround);
    QCOMPARE(redPixels, 12 * 13 / 2);
    // Shaded: a plain face inside lit and shadowed edges.
    const auto shows = [&marker](const QColor &colour) {
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 17; ++x)
                if (at(marker, x, y) == colour)
                    return true;
        return false;
    };
    QVERIFY(shows(MarkerFace) && shows(MarkerLight) && shows(MarkerDark));
}

void TestArtwork::separatorStrip()
{
    const QImage strip = artwork::separatorStrip();
    QCOMPARE(strip.size(), QSize(5, 273));
    QVERIFY(allPixels(strip, strip.rect(), formGround()));
}

void TestArtwork::paytableGround()
{
    const QImage table = artwork::paytablePicture();
    QCOMPARE(table.size(), QSize(169, 222));
    QCOMPARE(at(table, 0, 0), PaytableGround);
    // The window shows only 165 x 220 of it; what is cut off must be plain ground.
    QVERIFY(allPixels(table, QRect(165, 0, 4, 222), PaytableGround));
    QVERIFY(allPixels(table, QRect(0, 220, 169, 2), PaytableGround));
}

void TestArtwork::paytableRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Symbol>("symbol");
    QTest::addColumn<int>("amount");
    QTest::newRow("sevens 300") << 0 << Symbol::Seven << 300;
    QTest::newRow("cherries 120") << 1 << Symbol::Cherries << 120;
    QTest::newRow("grapes 70") << 2 << Symbol::Grapes << 70;
    QTest::newRow("strawberries 50") << 3 << Symbol::Strawberry << 50;
    QTest::newRow("plums 30") << 4 << Symbol::Plum << 30;
    QTest::newRow("lemons 10") << 5 << Symbol::Lemon << 10;
}

void TestArtwork::paytableRows()
{
    QFETCH(int, row);
    QFETCH(Symbol, symbol);
    QFETCH(int, amount);
    QCOMPARE(game::payout(symbol), amount);
    const QImage table = artwork::paytablePicture();
    const int rowTop = row * 220 / 6;
    const int rowBottom = (row + 1) * 220 / 6;

    // The amount appears once, within its row. Its picture carries a border of ground, so
    // "30" cannot be found inside "300".
    const QList<QPoint> amounts = occurrences(table, artwork::amountPicture(amount));
    QCOMPARE(amounts.size(), 1);
    const int amountMiddle = amounts.first().y() + artwork::amountPicture(amount).height() / 2;
    QVERIFY2(amountMiddle >= rowTop && amountMiddle < rowBottom,
             qPrintable(QString::number(amountMiddle)));

    // Three copies of the symbol stand left of it on the same row.
    QImage tile(artwork::PaytableSymbolSize, artwork::PaytableSymbolSize, QImage::Format_RGB32);
    tile.fill(PaytableGround);
    {
        QPainter painter(&tile);
        painter.drawImage(0, 0, artwork::symbolPicture(symbol, artwork::PaytableSymbolSize));
    }
    const QList<QPoint> copies = occurrences(table, tile);
    QCOMPARE(copies.size(), 3);
    for (const QPoint &copy : copies) {
        const int middle = copy.y() + tile.height() / 2;
        QVERIFY(middle >= rowTop && middle < rowBottom);
        QVERIFY(copy.x() + tile.width() <= amounts.first().x());
    }
}

void TestArtwork::icons_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fills");
    const QIcon icon = artwork::applicationIcon();
    for (const int size : artwork::ApplicationIconSizes) {
        const QImage image = icon.availableSizes().contains(QSize(size, size)) ? icon.pixmap(size).toImage() : QImage();
        QTest::addRow("window icon %d", size) << image << size << (size > artwork::WindowIconSize);
    }
    QTest::newRow("installed 16") << artwork::applicationIconImage(16) << 16 << true;
}

void TestArtwork::icons()
{
    QFETCH(QImage, image);
    QFETCH(int, size);
    QFETCH(bool, fills);
    image = image.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(size, size));

    QRect extent;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            QCOMPARE(pixel, qRgba(255, 0, 0, 255));
            extent |= QRect(x, y, 1, 1);
        }
    }
    // The drawing's seven fills its frame; the title bar's is smaller.
    QCOMPARE(extent.width() >= size * 9 / 10 && extent.height() >= size * 9 / 10, fills);
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
