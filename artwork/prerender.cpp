// Draws the pictures the window shows first, at whole device pixel ratios, into a folder
// the build compiles into the program (see prerendered.h): every image list entry's cell
// but the row marker (cheap to draw) and the paytable, as lossless PNG files.
// Usage: prerender_tool FOLDER RATIO...

#include "imagelist.h"
#include "pictures.h"
#include "prerendered.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

bool save(const QImage &picture, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    if (picture.save(path, "PNG", 0))
        return true;
    std::fprintf(stderr, "prerender_tool: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: prerender_tool FOLDER RATIO...\n");
        return 2;
    }
    const QDir folder(args.at(1));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "prerender_tool: cannot make %s\n", qPrintable(QDir::toNativeSeparators(args.at(1))));
        return 1;
    }
    for (const QString &arg : args.mid(2)) {
        bool whole = false;
        const int ratio = arg.toInt(&whole);
        if (!whole || ratio < 1) {
            std::fprintf(stderr, "prerender_tool: '%s' is not a whole device pixel ratio\n", qPrintable(arg));
            return 2;
        }
        const artwork::ImageList list(ratio);
        for (int entry = 1; entry < artwork::ImageList::Count; ++entry) {
            QImage cell;
            list.paint(entry, cell);
            if (!save(cell, folder, artwork::prerenderedCellName(entry, ratio)))
                return 1;
        }
        if (!save(artwork::paytablePicture(ratio), folder, artwork::prerenderedPaytableName(ratio)))
            return 1;
    }
    return 0;
}
