#include "gameapplication.h"

#include <QFileInfo>
#include <QMessageBox>

#include <clocale>
#include <exception>

#ifdef Q_OS_UNIX
#include <langinfo.h>

namespace {

bool characterTypeIsUtf8()
{
    const QByteArray codeset(nl_langinfo(CODESET));
    return codeset.compare("UTF-8", Qt::CaseInsensitive) == 0 || codeset.compare("utf8", Qt::CaseInsensitive) == 0;
}

// The game's texts are Czech and the toolkit reads and writes text as UTF-8, whatever the
// machine's locale. Where the locale's character type is another (a machine with no LANG
// has ASCII), the same language's UTF-8 form is chosen, else C.UTF-8, as the toolkit would
// choose itself; chosen before it starts, the player reads no notice about it.
void chooseUtf8CharacterType()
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

} // namespace
#endif

void GameApplication::prepareToolkit()
{
    // On X11 the window's pixels go to the server through the socket, not shared memory.
    // The reels change a strip at a time, scores of times a second; through shared memory
    // each new strip must first wait for the server to finish reading the last one, a
    // round trip that costs more than copying the strip. A value set by the user stays.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
#ifdef Q_OS_UNIX
    chooseUtf8CharacterType();
#endif
}

GameApplication::GameApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Qt names the X11 window class after the application and the Wayland app id after the
    // desktop file; both must be the entry's name before the first window is made.
    setApplicationName(desktopEntryName());
    setDesktopFileName(desktopEntryName());
}

QString GameApplication::desktopEntryName()
{
    return QStringLiteral(HA_APP_ID);
}

QString GameApplication::title(const QString &programPath)
{
    const QString name = QFileInfo(programPath).fileName().section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

bool GameApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &failure) {
        showFailure(QString::fromLocal8Bit(failure.what()));
    } catch (...) {
        showFailure(QStringLiteral("Neznámá chyba."));
    }
    return false;
}

void GameApplication::showFailure(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, title(applicationFilePath()), message, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("Failure"));
    box.exec();
}
