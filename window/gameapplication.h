#pragma once

// The application object and the game's start-up. Beyond QApplication it promises: the
// command line follows Qt's conventions, and help and the version need no display; a display
// that is missing or cannot be opened is one line of ours and status 1, never an abort; an
// exception that escapes an event handler never crosses the event loop (its message is shown
// in a box titled with the application's title, and the game goes on); its windows name the
// installed desktop entry, so docks and task switchers match them to the menu entry.

#include <QApplication>

#include <optional>

class GameApplication : public QApplication
{
    Q_OBJECT

public:
    // Sets what the toolkit reads from the process as it starts, so call it before the
    // application object is made: a UTF-8 character type.
    static void prepareToolkit();

    // What needs no window, answered before one is opened: help and the version (status 0),
    // a wrong command line where no display could take the toolkit's options off it (2), no
    // display named (1). Empty where the game goes on.
    static std::optional<int> answerWithoutWindow(int argc, char **argv);

    // Opens the display; where it cannot, ends the program with status 1 and one line naming
    // the display tried (the toolkit's own words may come first).
    GameApplication(int &argc, char **argv);

    // The command line once the display's platform has taken its own options off: help and
    // the version (status 0) or a wrong command line (2). Empty where the game goes on.
    std::optional<int> answerCommandLine();

    bool notify(QObject *receiver, QEvent *event) override;

    // The program file's name up to its first full stop, every letter after the first in
    // lower case: "hraci-automat" for the installed game.
    static QString title(const QString &programPath);

    // The desktop entry's file name without ".desktop"; the X11 window class and the
    // Wayland app id.
    static QString desktopEntryName();

private:
    // The platform's own parts, in startup_unix.cpp or startup_other.cpp. A UTF-8 character
    // type for the toolkit's text, where the locale's is another.
    static void chooseUtf8CharacterType();
    // Why there is no display to open the window on, such as "neither DISPLAY nor
    // WAYLAND_DISPLAY is set"; empty where there may be one. `named`: a platform or a display
    // is named on the command line or for the toolkit.
    static QString missingDisplay(bool named);

    // Turns the toolkit's failure to open the display into the player's line; called as the
    // base class is made, so it hands argc on.
    static int &watchOpening(int &argc, char **argv);
    void showFailure(const QString &message);
};
