// Writes the application icon as a desktop expects to find it: a hicolor tree with one
// PNG per size and the scalable drawing, under the folder given as the argument. The small
// sizes are the window's own pure-red sevens; from 48 px up, where menus and software
// centres show the icon, it is the fuller drawing given as STORE_SVG, which is also the
// scalable one.

#include "pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

constexpr int SmallestStoreSize = 48;

QImage rendered(QSvgRenderer &renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fputs("usage: export_icons OUTPUT_DIR ICON_NAME STORE_SVG\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    const auto fail = [](const QString &path) {
        std::fprintf(stderr, "export_icons: cannot write %s\n", qPrintable(path));
        return 1;
    };
    QFile storeFile(QString::fromLocal8Bit(argv[3]));
    const QByteArray storeSvg = storeFile.open(QIODevice::ReadOnly) ? storeFile.readAll() : QByteArray();
    QSvgRenderer store(storeSvg);
    if (!store.isValid()) {
        std::fprintf(stderr, "export_icons: cannot read the drawing %s\n", argv[3]);
        return 1;
    }
    for (int size : artwork::ApplicationIconSizes) {
        const QString dir = root.filePath(QStringLiteral("hicolor/%1x%1/apps").arg(size));
        const QString path = dir + u'/' + name + QStringLiteral(".png");
        const QImage icon = size < SmallestStoreSize ? artwork::applicationIconImage(size) : rendered(store, size);
        if (!QDir().mkpath(dir) || !icon.save(path))
            return fail(path);
    }
    const QString dir = root.filePath(QStringLiteral("hicolor/scalable/apps"));
    QFile svg(dir + u'/' + name + QStringLiteral(".svg"));
    if (!QDir().mkpath(dir) || !svg.open(QIODevice::WriteOnly) || svg.write(storeSvg) != storeSvg.size())
        return fail(svg.fileName());
    return 0;
}
