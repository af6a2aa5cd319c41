#pragma once

// The picture's file, checked before the long work and written whole at its end.
//
// A regular file (or a name not yet taken) gets the picture through QSaveFile: a new file
// beside it, renamed into place only once complete, so a run that fails or is stopped
// leaves whatever was there before. A symbolic link has its target written and stays a
// link. A file that is not a regular one (a device, a FIFO, standard output) is written
// in place: replacing it would leave a plain file where it was.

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
