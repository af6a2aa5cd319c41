// Hrací automat: start the application, open the game window, run until it closes.

#include "gameapplication.h"
#include "unit1.h"

int main(int argc, char *argv[])
{
    GameApplication::prepareToolkit();
    if (const std::optional<int> status = GameApplication::answerWithoutWindow(argc, argv))
        return *status;
    GameApplication app(argc, argv);
    if (const std::optional<int> status = app.answerCommandLine())
        return *status;
    TForm1 Form1;
    Form1.show();
    // The question box and any failure box take the game window's icon, which it is given
    // once its first frame is up.
    QObject::connect(&Form1, &QWidget::windowIconChanged, &app, &GameApplication::setWindowIcon);
    return GameApplication::exec();
}
