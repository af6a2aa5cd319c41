// Hrací automat: start the application, open the game window, run until it closes.

#include "gameapplication.h"
#include "unit1.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QByteArray environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? QByteArray(value) : QByteArray();
}

// The platform asked for by name: "-platform NAME" (or "--platform NAME") on the command
// line, else QT_QPA_PLATFORM; empty when the toolkit picks its default.
QByteArray requestedPlatform(int argc, char *argv[])
{
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-platform" || arg == "--platform")
            return QByteArray(argv[i + 1]);
    }
    return environment("QT_QPA_PLATFORM");
}

// Where the game tried to open its window, for the player: the platform asked for and the
// displays that are set, such as "platform bogus, DISPLAY=:59".
QByteArray whereTried(const QByteArray &platform)
{
    QByteArrayList parts;
    if (!platform.isEmpty())
        parts << "platform " + platform;
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const QByteArray value = environment(name); !value.isEmpty())
            parts << name + ('=' + value);
    }
    return parts.join(", ");
}

// While the toolkit opens the display its messages are held back: if it cannot, the player
// reads one line and the program ends with status 1 instead of the toolkit's abort; if it
// can, the held messages go out as usual.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;
QByteArray openingWhere;

void holdWhileOpening(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "hraci-automat: cannot open the game window (%s)\n", openingWhere.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back({type, QByteArray(context.category), text});
}

std::unique_ptr<GameApplication> openApplication(int &argc, char *argv[], const QByteArray &platform)
{
    openingWhere = whereTried(platform);
    const QtMessageHandler previous = qInstallMessageHandler(holdWhileOpening);
    auto app = std::make_unique<GameApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage &message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
    return app;
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray platform = requestedPlatform(argc, argv);
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // X11 and Wayland name their display in the environment; with neither there is none.
    if (platform.isEmpty() && environment("DISPLAY").isEmpty() && environment("WAYLAND_DISPLAY").isEmpty()) {
        std::fputs("hraci-automat: no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                   stderr);
        return 1;
    }
#endif
    const std::unique_ptr<GameApplication> app = openApplication(argc, argv, platform);
    TForm1 Form1;
    Form1.show();
    // The question box and any failure box take the game window's icon.
    GameApplication::setWindowIcon(Form1.windowIcon());
    return GameApplication::exec();
}
