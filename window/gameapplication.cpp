#include "gameapplication.h"

#include <QFileInfo>
#include <QMessageBox>

#include <exception>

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
