#include "plotfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace analysis {

namespace {

// A device, a FIFO or standard output, symbolic links followed: written as it is, since
// QSaveFile would put a plain file in its place. QSaveFile follows links itself.
bool inPlace(const QString &name)
{
    const QFileInfo file(name);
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
    if (inPlace(m_name))
        return QFileInfo(m_name).isWritable() ? QString() : QStringLiteral("Permission denied");
    // The folder must take a new file beside it; the probe is removed unsaved.
    QSaveFile probe(m_name);
    return probe.open(QIODevice::WriteOnly) ? QString() : probe.errorString();
}

QString PlotFile::write(const QByteArray &bytes) const
{
    if (inPlace(m_name)) {
        QFile device(m_name);
        if (device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && device.write(bytes) == bytes.size())
            return {};
        return device.errorString();
    }
    QSaveFile whole(m_name);
    if (whole.open(QIODevice::WriteOnly) && whole.write(bytes) == bytes.size() && whole.commit())
        return {};
    return whole.errorString();
}

} // namespace analysis
