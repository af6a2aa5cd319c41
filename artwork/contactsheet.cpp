// Draws every picture of the game onto one sheet for checking by eye: the image list's
// thirteen entries, the symbols and the paytable as a screen at 200 % gets them (drawn
// at device pixel ratio 2, shown pixel for pixel), the window's fixed pictures at 1x and
// the small ones magnified without smoothing, the icons at each size, and a preview of
// the window's reel area put together from them. Usage: contact_sheet_tool OUTPUT.png

#include "imagelist.h"
#include "pictures.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>

namespace {

constexpr int SheetWidth = 1120;
constexpr int SheetHeight = 1990;
constexpr int Magnify = 4;
constexpr int LabelHeight = 16;
const QColor SheetGround(118, 124, 130);
const QColor LabelColour(255, 255, 255);
const QColor HeadingColour(255, 236, 150);

// "0 row marker", then each symbol's stem, "+" for its enlarged look: "7 lemon +".
QString entryName(int entry)
{
    if (entry == 0)
        return QStringLiteral("0 row marker");
    const int symbol = (entry - 1) % game::SymbolCount + 1;
    const std::string_view stem = game::paytableRow(symbol).stem;
    return QStringLiteral("%1 %2%3").arg(entry).arg(QLatin1StringView(stem.data(), qsizetype(stem.size())),
                                           entry > game::EnlargedOffset ? QStringLiteral(" +") : QString());
}

class Sheet
{
public:
    explicit Sheet(QImage &image) : m_painter(&image)
    {
        m_painter.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
    }

    void heading(int x, int y, const QString &text)
    {
        QFont font = m_painter.font();
        font.setBold(true);
        font.setPointSize(12);
        m_painter.save();
        m_painter.setFont(font);
        m_painter.setPen(HeadingColour);
        m_painter.drawText(x, y + 16, text);
        m_painter.restore();
    }

    // A picture with its label above it; returns the x just right of it.
    int labelled(int x, int y, const QImage &picture, const QString &label, int scale = 1)
    {
        m_painter.setPen(LabelColour);
        m_painter.drawText(x, y + 12, label);
        const QRect target(x, y + LabelHeight, picture.width() * scale, picture.height() * scale);
        m_painter.drawImage(target, picture); // no smoothing: each pixel a clean square
        const int labelWidth = m_painter.fontMetrics().horizontalAdvance(label);
        return x + qMax(target.width(), labelWidth) + 14;
    }

    QPainter &painter() { return m_painter; }

private:
    QPainter m_painter;
};

// The window's reel box and paytable panel, placed as the game window places them.
QImage windowPreview(const artwork::ImageList &list)
{
    QImage preview(545, 345, QImage::Format_RGB32);
    preview.fill(QColor(192, 192, 192));
    QPainter painter(&preview);

    // Reel box at 24, 24 with three visible rows; a mixture of plain and enlarged looks.
    const QPoint box(24, 24);
    painter.fillRect(QRect(box, QSize(283, 273)), Qt::white);
    const int entries[3][3] = {{5, 6, 1}, {10, 10, 10}, {3, 12, 2}};
    for (int row = 0; row < 3; ++row)
        for (int reel = 0; reel < 3; ++reel)
            painter.drawImage(box + QPoint(reel * 96, row * 91), list.cell(entries[row][reel]));
    painter.drawImage(box + QPoint(91, 0), artwork::separatorStrip());
    painter.drawImage(box + QPoint(187, 0), artwork::separatorStrip());

    using artwork::Pointing;
    for (const int y : {64, 152, 248})
        painter.drawImage(8, y, artwork::rowMarker(Pointing::Right));
    painter.drawImage(312, 152, artwork::rowMarker(Pointing::Left));
    painter.drawImage(312, 64, artwork::rowMarker(Pointing::Left, 9));
    painter.drawImage(312, 248, artwork::rowMarker(Pointing::Left));
    painter.drawImage(307, 8, artwork::cornerMarker(artwork::Corner::TopRight));
    painter.drawImage(307, 296, artwork::cornerMarker(artwork::Corner::BottomRight));
    painter.drawImage(8, 8, artwork::cornerMarker(artwork::Corner::TopLeft));
    painter.drawImage(8, 296, artwork::cornerMarker(artwork::Corner::BottomLeft));

    // The paytable panel and the picture in its 165 x 220 frame.
    painter.setPen(Qt::white);
    painter.setBrush(QColor(160, 160, 164));
    painter.drawRect(344, 24, 200, 232);
    painter.drawImage(QPoint(360, 32), artwork::paytablePicture(), QRect(0, 0, 165, 220));
    return preview;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: contact_sheet_tool OUTPUT.png\n");
        return 2;
    }

    QImage image(SheetWidth, SheetHeight, QImage::Format_RGB32);
    image.fill(SheetGround);
    Sheet sheet(image);
    const artwork::ImageList list;

    int y = 8;
    sheet.heading(10, y, QStringLiteral("Image list: entries 0-12, 91 x 91 each"));
    y += 26;
    for (int entry = 0; entry < artwork::ImageList::Count; ++entry) {
        const int column = entry == 0 ? 0 : (entry - 1) % 6 + 1;
        const int row = entry <= 6 ? 0 : 1;
        sheet.labelled(10 + column * 104, y + row * 116, list.cell(entry),
                       entryName(entry));
    }
    y += 2 * 116 + 6;

    // A device pixel of these is a pixel of the sheet: they look twice the size, and as
    // sharp as the 1x ones.
    sheet.heading(10, y, QStringLiteral("Symbols drawn at 2x (device pixel ratio 2), pixel for pixel"));
    y += 26;
    const artwork::ImageList list2x(2);
    for (int entry = 1; entry < artwork::ImageList::Count; ++entry) {
        const int column = (entry - 1) % 6;
        const int row = entry <= 6 ? 0 : 1;
        sheet.labelled(10 + column * 184, y + row * (LabelHeight + 2 * 91 + 12),
                       list2x.cell(entry), entryName(entry));
    }
    y += 2 * (LabelHeight + 2 * 91 + 12);

    sheet.heading(10, y, QStringLiteral("Fixed pictures at 1x"));
    y += 26;
    int x = sheet.labelled(10, y, artwork::paytablePicture(), QStringLiteral("paytable 169x222"));
    const int picturesTop = y;
    x = sheet.labelled(x, y, artwork::separatorStrip(), QStringLiteral("separator"));
    int mx = x;
    using artwork::Corner;
    using artwork::Pointing;
    mx = sheet.labelled(mx, y, artwork::rowMarker(Pointing::Right), QStringLiteral("right"));
    mx = sheet.labelled(mx, y, artwork::rowMarker(Pointing::Left), QStringLiteral("left"));
    mx = sheet.labelled(mx, y, artwork::rowMarker(Pointing::Left, 9), QStringLiteral("left 9"));
    mx = sheet.labelled(mx, y, artwork::rowMarker(Pointing::Right, 9), QStringLiteral("right 9"));
    const Corner corners[] = {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft,
                              Corner::BottomRight};
    const char *const cornerNames[] = {"top left", "top right", "bottom left", "bottom right"};
    for (int i = 0; i < 4; ++i)
        mx = sheet.labelled(mx, y, artwork::cornerMarker(corners[i]),
                            QString::fromLatin1(cornerNames[i]));

    y += 60;
    sheet.heading(x, y, QStringLiteral("Markers x4, unsmoothed"));
    y += 26;
    mx = x;
    mx = sheet.labelled(mx, y, artwork::rowMarker(Pointing::Right), QStringLiteral("right"),
                        Magnify);
    mx = sheet.labelled(mx, y, artwork::rowMarker(Pointing::Left), QStringLiteral("left"),
                        Magnify);
    mx = sheet.labelled(mx, y, artwork::rowMarker(Pointing::Left, 9), QStringLiteral("left 9"),
                        Magnify);
    sheet.labelled(mx, y, artwork::rowMarker(Pointing::Right, 9), QStringLiteral("right 9"),
                   Magnify);
    y += LabelHeight + 16 * Magnify + 14;
    mx = x;
    for (int i = 0; i < 4; ++i)
        mx = sheet.labelled(mx, y, artwork::cornerMarker(corners[i]),
                            QString::fromLatin1(cornerNames[i]), Magnify);
    y += LabelHeight + 17 * Magnify + 14;

    sheet.heading(x, y, QStringLiteral("Icons"));
    y += 26;
    mx = x;
    for (const int size : artwork::ApplicationIconSizes)
        mx = sheet.labelled(mx, y, artwork::applicationIconImage(size),
                            QStringLiteral("app %1").arg(size));
    y += LabelHeight + 256 + 12;
    mx = x;
    mx = sheet.labelled(mx, y, artwork::windowIconImage(), QStringLiteral("window 16"));
    mx = sheet.labelled(mx, y, artwork::windowIconImage(), QStringLiteral("window x4"), Magnify);
    mx = sheet.labelled(mx, y, artwork::applicationIconImage(16), QStringLiteral("app 16 x4"),
                        Magnify);
    sheet.labelled(mx, y, artwork::applicationIconImage(32), QStringLiteral("app 32 x4"), Magnify);

    y = qMax(picturesTop + LabelHeight + artwork::PaytableHeight, y + LabelHeight + 32 * Magnify)
        + 16;
    sheet.heading(10, y, QStringLiteral("Window preview: reel box, markers, paytable"));
    sheet.heading(575, y, QStringLiteral("Paytable drawn at 2x, pixel for pixel"));
    y += 26;
    sheet.painter().drawImage(10, y, windowPreview(list));
    sheet.labelled(575, y - LabelHeight, artwork::paytablePicture(2), QString());
    sheet.painter().end();

    if (!image.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
