// Draws the pictures the window's first frame shows, at whole device pixel ratios, into a
// folder the build compiles into the program (see prerendered.h): the cells of the plain
// looks (image list entries 1..6) and the paytable, each as its bare pixels.
// Usage: prerender_tool FOLDER RATIO...

#include "imagelist.h"
#include "pictures.h"
#include "prerendered.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

bool save(const QImage &picture, const QDir &folder, const QString &name)
{
    // The drawing code's own pixels, in the byte order of the machine this runs on, which
    // is the one the program runs on.
    Q_ASSERT(picture.format() == QImage::Format_RGB32);
    QFile file(folder.filePath(name));
    const auto *pixels = reinterpret_cast<const char *>(picture.constBits());
    if (file.open(QIODevice::WriteOnly) && file.write(pixels, picture.sizeInBytes()) == picture.sizeInBytes()
        && file.flush())
        return true;
    std::fprintf(stderr, "prerender_tool: cannot write %s: %s\n", qPrintable(QDir::toNativeSeparators(file.fileName())),
                 qPrintable(file.errorString()));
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
        for (int entry = 1; entry <= game::SymbolCount; ++entry) {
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
