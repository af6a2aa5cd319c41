#pragma once

// The application object. Beyond QApplication it promises one thing: an exception that
// escapes an event handler never crosses the event loop. Its message is shown in a box
// titled with the application's title, and the game goes on.

#include <QApplication>

class GameApplication : public QApplication
{
    Q_OBJECT

public:
    GameApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The program file's name up to its first full stop, every letter after the first in
    // lower case: "hraci-automat" for the installed game.
    static QString title(const QString &programPath);

private:
    void showFailure(const QString &message);
};
