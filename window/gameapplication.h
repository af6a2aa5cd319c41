#pragma once

// The application object. Beyond QApplication it promises three things: an exception that
// escapes an event handler never crosses the event loop (its message is shown in a box
// titled with the application's title, and the game goes on), its windows name the
// installed desktop entry, so docks and task switchers match them to the menu entry, and
// on X11 its pixels reach the server in the way that is cheapest for strips that change
// every few milliseconds.

#include <QApplication>

class GameApplication : public QApplication
{
    Q_OBJECT

public:
    // Sets what the toolkit reads from the process as it starts, so call it before the
    // application object is made: how pixels reach an X11 server, and a UTF-8 character type.
    static void prepareToolkit();

    GameApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The program file's name up to its first full stop, every letter after the first in
    // lower case: "hraci-automat" for the installed game.
    static QString title(const QString &programPath);

    // The desktop entry's file name without ".desktop"; the X11 window class and the
    // Wayland app id.
    static QString desktopEntryName();

private:
    void showFailure(const QString &message);
};
