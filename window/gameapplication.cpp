#include "gameapplication.h"

#include <QFileInfo>
#include <QMessageBox>

#include <exception>

namespace {

// Runs in the base class's argument list, before the toolkit starts.
int &beforeTheToolkit(int &argc)
{
    // On X11 the window's pixels go to the server through the socket, not shared memory.
    // The reels change a strip at a time, scores of times a second; through shared memory
    // each new strip must first wait for the server to finish reading the last one, a
    // round trip that costs more than copying the strip. A value set by the user stays.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    return argc;
}

} // namespace

GameApplication::GameApplication(int &argc, char **argv)
    : QApplication(beforeTheToolkit(argc), argv)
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
