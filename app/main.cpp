// Hrací automat: start the application, open the game window, run until it closes.

#include "gameapplication.h"
#include "pictures.h"
#include "unit1.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool haveDisplay()
{
    const auto set = [](const char *name) {
        const char *value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!haveDisplay()) {
        std::fputs("hraci-automat: no display to open the game window on (DISPLAY is not set); "
                   "without a screen, run it as: xvfb-run ./scripts/play\n",
                   stderr);
        return 1;
    }
    GameApplication app(argc, argv);
    GameApplication::setWindowIcon(artwork::applicationIcon());
    TForm1 Form1;
    Form1.show();
    return GameApplication::exec();
}
