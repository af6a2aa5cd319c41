#pragma once

// The picture's file, claimed before the long work and written whole at its end.
//
// A regular file (or a name not yet taken) gets the picture in a new file beside it, which
// is renamed into place only once complete, so a run that fails, is interrupted or is
// killed leaves whatever was there before; the old file's mode and owner carry over. A
// symbolic link has its target written and stays a link. Anything else that is already
// there, a device, a FIFO or a file of several names (hard links), is written in place:
// replacing it would leave a plain file where the device was, or break the other names.
//
// The name is kept as the bytes given. Qt's files take Unicode names, and a name that is
// not UTF-8 would not survive the trip (QSaveFile cannot write it), so this is POSIX's.

#include <string>
#include <string_view>

namespace analysis {

class PlotFile
{
public:
    explicit PlotFile(std::string name) : m_name(std::move(name)) {}

    const std::string &name() const { return m_name; }
    // Whether a picture can be put there. Returns the reason it cannot, or nothing.
    std::string check() const;
    // Puts `bytes` in place of whatever the file held. Returns the reason it failed, or nothing.
    std::string write(std::string_view bytes) const;

private:
    std::string m_name;
};

} // namespace analysis
