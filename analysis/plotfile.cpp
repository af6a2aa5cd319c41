#include "plotfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace analysis {

namespace {

// Whether the file belongs to another user. Qt tells a file's owner but not who we are, so
// this one question is POSIX's; elsewhere a file is taken as ours.
bool othersFile(const QFileInfo &file)
{
#ifdef Q_OS_UNIX
    return file.ownerId() != ::geteuid();
#else
    Q_UNUSED(file);
    return false;
#endif
}

// What a name finally stands for, symbolic links followed.
struct Target
{
    QFileInfo file;
    bool loop = false;
    // A device, a FIFO, a file of several names or another user's file: written as it is,
    // never replaced.
    bool inPlace = false;
};

Target target(const QString &name)
{
    Target t{QFileInfo(name)};
    constexpr int MostLinks = 40; // as many as Linux follows in one name
    for (int hop = 0; hop < MostLinks && t.file.isSymLink(); ++hop)
        t.file.setFile(t.file.symLinkTarget());
    t.loop = t.file.isSymLink();
    if (t.file.exists() && !t.file.isDir()) {
        // Qt does not count a file's names; the standard library does, wherever it builds.
        std::error_code error;
        const auto names = std::filesystem::hard_link_count(t.file.filePath().toStdU16String(), error);
        t.inPlace = !t.file.isFile() || (!error && names > 1) || othersFile(t.file);
    }
    return t;
}

} // namespace

PlotFile::PlotFile(std::string name)
    : m_bytes(std::move(name))
    , m_name(QFile::decodeName(QByteArray::fromStdString(m_bytes)))
{
}

QString PlotFile::check() const
{
    if (QFile::encodeName(m_name).toStdString() != m_bytes)
        return QStringLiteral("its name is not UTF-8");
    const Target t = target(m_name);
    if (t.loop)
        return QStringLiteral("it is a loop of symbolic links");
    if (t.file.isDir())
        return QStringLiteral("it is a folder");
    if (t.file.exists() && !t.file.isWritable())
        return QStringLiteral("Permission denied");
    if (t.inPlace)
        return {};
    // The folder must take a new file beside it; the probe is removed unsaved.
    QSaveFile probe(t.file.filePath());
    return probe.open(QIODevice::WriteOnly) ? QString() : probe.errorString();
}

QString PlotFile::write(const QByteArray &bytes) const
{
    const Target t = target(m_name);
    if (t.inPlace) {
        QFile file(t.file.filePath());
        if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size())
            return {};
        return file.errorString();
    }
    QSaveFile file(t.file.filePath());
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    return file.errorString();
}

} // namespace analysis
