// The window on screens scaled above 100 %: the symbols and the paytable are drawn for the
// screen's device pixel ratio, never a 1x bitmap enlarged; the pixel-drawn pictures grow
// by whole device pixels; and a window moved to a screen of another ratio draws its
// pictures anew for it.
//
// Runs on two offscreen screens, the second scaled by the toolkit to 1.5 times the first
// (QT_SCREEN_SCALE_FACTORS, which every supported Qt applies to a window that moves there).
// The scale factor of all screens (QT_SCALE_FACTOR) multiplies both: 2 unless the
// environment says otherwise, so the window opens at ratio 2 and moves to ratio 3.

#include "imagelist.h"
#include "images.h"
#include "pictures.h"
#include "reelbox.h"
#include "shownform.h"
#include "unit1.h"
#include "waitfor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace game;
using testing::opaque;

namespace {

const QColor Silver(192, 192, 192);

bool whole(qreal ratio)
{
    return ratio == std::round(ratio);
}

// The window on a scripted source, shown on the first screen.
struct Window : testing::ShownForm
{
    const ReelBox *reels() const { return form.findChild<ReelBox *>(QStringLiteral("GroupBox1")); }
    QLabel *label(const char *name) const { return form.findChild<QLabel *>(QLatin1String(name)); }
    qreal ratio() const { return form.devicePixelRatioF(); }

    // What the window shows in a rectangle of a widget's logical pixels, in device pixels.
    QImage shown(const QWidget *widget, const QRect &area)
    {
        const QImage grab = form.grab().toImage();
        const QRect logical(widget->mapTo(&form, area.topLeft()), area.size());
        const QRect device(logical.topLeft() * ratio(), logical.size() * ratio());
        return opaque(grab.copy(device));
    }
};

} // namespace

class TestScaling : public QObject
{
    Q_OBJECT

private slots:
    void symbolsAndPaytableAreDrawnForTheScreen();
    void pixelPicturesGrowByWholePixels();
    void movingToAnotherScreenRedraws();
};

void TestScaling::symbolsAndPaytableAreDrawnForTheScreen()
{
    Window w;
    const qreal ratio = w.ratio();
    QCOMPARE(ratio, qApp->primaryScreen()->devicePixelRatio());
    const artwork::ImageList fresh(ratio);
    const artwork::ImageList plain(1);
    for (int image = 1; image <= 9; ++image) {
        const ReelBox::Picture &picture = w.reels()->picture(image);
        QVERIFY(picture.entry >= 1);
        const QImage drawn = opaque(fresh.cell(picture.entry));
        QCOMPARE(w.shown(w.reels(), picture.geometry), drawn);
        // What this catches: the 1x picture enlarged is not the same.
        if (ratio > 1) {
            const QImage enlarged = opaque(plain.cell(picture.entry))
                                        .scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QVERIFY(enlarged != drawn);
        }
    }

    QLabel *paytable = w.label("Image25");
    const QSize frame = paytable->size() * ratio;
    QCOMPARE(w.shown(paytable, paytable->rect()), opaque(artwork::paytablePicture(ratio).copy(QRect({0, 0}, frame))));
}

void TestScaling::pixelPicturesGrowByWholePixels()
{
    Window w;
    const int ratio = qRound(w.ratio());
    QVERIFY(whole(w.ratio()));

    // Each pixel of a marker as drawn becomes a ratio x ratio square of its colour.
    const QList<std::pair<const char *, QImage>> markers{
        {"Image13", artwork::rowMarker(artwork::Pointing::Right)},
        {"Image14", artwork::rowMarker(artwork::Pointing::Left)},
    };
    for (const auto &[name, drawn] : markers) {
        QLabel *marker = w.label(name);
        const QImage shown = w.shown(marker, QRect({0, 0}, drawn.size()));
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                QCOMPARE(shown.pixel(x, y), drawn.pixel(x / ratio, y / ratio));
    }

    // The separators fill both gaps between the reels from top to bottom.
    for (const int gapLeft : {CellSize, ReelBox::ReelPitch + CellSize}) {
        const QImage gap = w.shown(w.reels(), QRect(gapLeft, 0, ReelBox::ReelPitch - CellSize, w.reels()->height()));
        for (int y = 0; y < gap.height(); ++y)
            for (int x = 0; x < gap.width(); ++x)
                QCOMPARE(QColor(gap.pixel(x, y)), Silver);
    }
}

void TestScaling::movingToAnotherScreenRedraws()
{
    Window w;
    w.form.findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->click(); // MAXI: its markers show too
    QScreen *other = QGuiApplication::screens().at(1);
    QVERIFY(other->devicePixelRatio() != w.ratio());
    w.form.windowHandle()->setScreen(other);
    WAIT_COMPARE(w.ratio(), other->devicePixelRatio());

    const qreal ratio = w.ratio();
    QCOMPARE(w.form.imageList().devicePixelRatio(), ratio);
    for (const char *name : {"Image13", "Image19", "Image23", "Image25"})
        QCOMPARE(w.label(name)->pixmap().devicePixelRatio(), ratio);
    QCOMPARE(opaque(w.label("Image25")->pixmap().toImage()), opaque(artwork::paytablePicture(ratio)));
    if (whole(ratio)) {
        const ReelBox::Picture &picture = w.reels()->picture(5);
        QCOMPARE(w.shown(w.reels(), picture.geometry), opaque(artwork::ImageList(ratio).cell(picture.entry)));
    }
}

int main(int argc, char *argv[])
{
    // Two screens side by side, the second at 1.5 times the first's ratio. The platform's own
    // ratio would not do: from Qt 6.8 on, an offscreen window keeps its first screen's.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(R"({"screens": [
            {"name": "first", "x": 0, "y": 0, "width": 1600, "height": 1000},
            {"name": "second", "x": 1600, "y": 0, "width": 1600, "height": 1000}]})") < 0)
        qFatal("cannot write %s", qPrintable(config));
    file.close();
    // Named from its own folder: the colon of a Windows drive would end the platform's option.
    QDir::setCurrent(dir.path());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
    qputenv("QT_SCREEN_SCALE_FACTORS", "first=1;second=1.5");
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");

    QApplication app(argc, argv);
    TestScaling test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaling.moc"
