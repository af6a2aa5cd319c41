#pragma once

// The picture's file, claimed before the long work and written whole at its end: the
// picture goes to a new file beside it, which is renamed into place only once complete,
// so a run that fails, is interrupted or is killed leaves whatever was there before.
//
// The name is kept as the bytes given. Qt's files take Unicode names, and a name that is
// not UTF-8 would not survive the trip (QSaveFile cannot write it), so this is the
// standard library's.

#include <string>
#include <string_view>

namespace analysis {

class PlotFile
{
public:
    explicit PlotFile(std::string name) : m_name(std::move(name)) {}

    const std::string &name() const { return m_name; }
    // Whether a picture can be put there: the folder takes a new file and the name is no
    // folder. Returns the reason it cannot, or nothing.
    std::string check() const;
    // Puts `bytes` in place of whatever the file held. Returns the reason it failed, or nothing.
    std::string write(std::string_view bytes) const;

private:
    std::string m_name;
};

} // namespace analysis
