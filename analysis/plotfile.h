#pragma once

// The picture's file, checked before the long work and written whole at its end.
//
// A regular file of one name (or a name not yet taken) gets the picture through QSaveFile:
// a new file beside it, renamed into place only once complete, so a run that fails, is
// interrupted or is killed leaves whatever was there before; the old file's mode carries
// over. A symbolic link has its target written and stays a link; a loop of links is
// refused. Anything else already there, a device, a FIFO, a file of several names (hard
// links) or another user's file, is written in place: replacing it would leave a plain file
// where the device was, break the other names, or take the file from its owner (which a
// sticky folder such as /tmp forbids anyway).
//
// Qt's files take Unicode names, so a name that is not UTF-8 is refused: it could not be
// written under the name given.

#include <QByteArray>
#include <QString>

#include <string>

namespace analysis {

class PlotFile
{
public:
    // `name` as the bytes given on the command line.
    explicit PlotFile(std::string name);

    const std::string &name() const { return m_bytes; }
    // Whether a picture can be put there. Returns the reason it cannot, or nothing.
    QString check() const;
    // Puts `bytes` in place of whatever the file held. Returns the reason it failed, or nothing.
    QString write(const QByteArray &bytes) const;

private:
    std::string m_bytes;
    QString m_name;
};

} // namespace analysis
