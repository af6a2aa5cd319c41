// Writes the application icon as a desktop expects to find it: a hicolor tree with one
// PNG per size and the scalable drawing, under the folder given as the argument.

#include "pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: export_icons OUTPUT_DIR ICON_NAME\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    const auto fail = [](const QString &path) {
        std::fprintf(stderr, "export_icons: cannot write %s\n", qPrintable(path));
        return 1;
    };
    for (int size : artwork::ApplicationIconSizes) {
        const QString dir = root.filePath(QStringLiteral("hicolor/%1x%1/apps").arg(size));
        const QString path = dir + u'/' + name + QStringLiteral(".png");
        if (!QDir().mkpath(dir) || !artwork::applicationIconImage(size).save(path))
            return fail(path);
    }
    const QString dir = root.filePath(QStringLiteral("hicolor/scalable/apps"));
    QFile svg(dir + u'/' + name + QStringLiteral(".svg"));
    if (!QDir().mkpath(dir) || !svg.open(QIODevice::WriteOnly) || svg.write(artwork::applicationIconSvg()) <= 0)
        return fail(svg.fileName());
    return 0;
}
