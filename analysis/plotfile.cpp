#include "plotfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace analysis {

namespace {

// What the name finally stands for, symbolic links followed.
QFileInfo target(const QString &name)
{
    QFileInfo file(name);
    constexpr int MostLinks = 40; // as many as Linux follows in one name
    for (int hop = 0; hop < MostLinks && file.isSymbolicLink(); ++hop)
        file.setFile(file.symLinkTarget());
    return file;
}

// A device, a FIFO or standard output: written as it is, never replaced.
bool inPlace(const QFileInfo &file)
{
    return file.exists() && !file.isFile() && !file.isDir();
}

} // namespace

PlotFile::PlotFile(std::string name)
    : m_bytes(std::move(name))
    , m_name(QFile::decodeName(QByteArray::fromStdString(m_bytes)))
{
}

QString PlotFile::check() const
{
    const QFileInfo file = target(m_name);
    if (inPlace(file))
        return file.isWritable() ? QString() : QStringLiteral("Permission denied");
    // The folder must take a new file beside it; the probe is removed unsaved.
    QSaveFile probe(file.filePath());
    return probe.open(QIODevice::WriteOnly) ? QString() : probe.errorString();
}

QString PlotFile::write(const QByteArray &bytes) const
{
    const QFileInfo file = target(m_name);
    if (inPlace(file)) {
        QFile device(file.filePath());
        if (device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && device.write(bytes) == bytes.size())
            return {};
        return device.errorString();
    }
    QSaveFile whole(file.filePath());
    if (whole.open(QIODevice::WriteOnly) && whole.write(bytes) == bytes.size() && whole.commit())
        return {};
    return whole.errorString();
}

} // namespace analysis
