// Start-up on X11 and Wayland: the display is named in the environment, and the locale may
// have a character type other than UTF-8.

#include "gameapplication.h"

#include <clocale>

#include <langinfo.h>

namespace {

bool characterTypeIsUtf8()
{
    const QByteArray codeset(nl_langinfo(CODESET));
    return codeset.compare("UTF-8", Qt::CaseInsensitive) == 0 || codeset.compare("utf8", Qt::CaseInsensitive) == 0;
}

} // namespace

// The game's texts are Czech and the toolkit reads and writes text as UTF-8, whatever the
// machine's locale. Where the locale's character type is another (a machine with no LANG
// has ASCII), the same language's UTF-8 form is chosen, else C.UTF-8, as the toolkit would
// choose itself; chosen before it starts, the player reads no notice about it.
void GameApplication::chooseUtf8CharacterType()
{
    std::setlocale(LC_ALL, "");
    if (characterTypeIsUtf8())
        return;
    QByteArray sameLanguage = std::setlocale(LC_CTYPE, nullptr); // language_TERRITORY.codeset@modifier
    for (char end : {'.', '@'}) {
        if (const qsizetype at = sameLanguage.indexOf(end); at >= 0)
            sameLanguage.truncate(at);
    }
    sameLanguage += ".UTF-8";
    for (const QByteArray &name : {sameLanguage, QByteArray("C.UTF-8")}) {
        if (std::setlocale(LC_CTYPE, name.constData()) && characterTypeIsUtf8()) {
            // The toolkit reads the locale from the environment again, LC_ALL first.
            qputenv(qEnvironmentVariableIsEmpty("LC_ALL") ? "LC_CTYPE" : "LC_ALL", name);
            return;
        }
    }
}

// X11 and Wayland name their display in the environment (X11 also on its command line);
// with none named there is none. A Wayland display named by a relative name lies in the
// runtime folder, which must then be given.
QString GameApplication::missingDisplay(bool named)
{
    if (named || !qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (wayland.isEmpty())
        return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    if (!wayland.startsWith(u'/') && !qEnvironmentVariable("XDG_RUNTIME_DIR").startsWith(u'/'))
        return QStringLiteral("WAYLAND_DISPLAY=%1 lies in XDG_RUNTIME_DIR, which is not set").arg(wayland);
    return {};
}
