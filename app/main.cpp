// Hrací automat: read the command line, start the application, open the game window, run
// until it closes.

#include "gameapplication.h"
#include "unit1.h"

#include <QApplication>
#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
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

// The game's own options. The toolkit's (-platform, -style, -reverse, ...) are taken off the
// command line by the application object before the rest is read.
class CommandLine
{
public:
    CommandLine()
    {
        m_parser.setApplicationDescription(QStringLiteral(
            "Hrací automat, a three-reel fruit slot machine played for play money in Kč.\n"
            "It also takes the toolkit's options, such as -platform wayland or -style fusion."));
        m_parser.addHelpOption();
        m_parser.addVersionOption();
    }

    // Whether the arguments, as given, ask for help or the version (which then need no display).
    bool asksForHelpOrVersion(int argc, char *argv[])
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        m_parser.parse(arguments); // an option of the toolkit's is unknown here, and that is fine
        return m_parser.isSet(QStringLiteral("help")) || m_parser.isSet(QStringLiteral("help-all"))
            || m_parser.isSet(QStringLiteral("version"));
    }

    // Reads what the application object left of the command line. A wrong option is one line
    // and status 2; help and the version are printed and the program ends with status 0;
    // otherwise the game goes on (nothing returned).
    std::optional<int> answer()
    {
        const QStringList arguments = QCoreApplication::arguments();
        if (!m_parser.parse(arguments))
            return usageError(m_parser.errorText());
        if (!m_parser.positionalArguments().isEmpty())
            return usageError(QStringLiteral("unexpected argument '%1'").arg(m_parser.positionalArguments().constFirst()));
        // Qt's own answers to --help, --help-all and --version; each ends the program with status 0.
        m_parser.process(arguments);
        return std::nullopt;
    }

private:
    // In the form of the figures tool's, and of most programs': "hraci-automat: unknown option 'x'".
    static int usageError(QString message)
    {
        if (message.endsWith(u'.'))
            message.chop(1);
        if (!message.isEmpty())
            message[0] = message[0].toLower();
        std::fprintf(stderr, "hraci-automat: %s (see --help)\n", qPrintable(message));
        return 2;
    }

    QCommandLineParser m_parser;
};

// The command line read where no game window is to be opened: for help or the version, or
// where there is no display. The application object opens no window (so it needs no
// display), but it takes the toolkit's options off the command line as the game's would.
std::optional<int> answerWithoutWindow(CommandLine &commandLine, int argc, char *argv[])
{
    // The platform asked for is not opened for this (it may be the one that is missing).
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    std::vector<char *> arguments{argv[0], platformOption, offscreen};
    for (int i = 1; i < argc; ++i) {
        if (const QByteArray arg(argv[i]); (arg == "-platform" || arg == "--platform") && i + 1 < argc)
            ++i;
        else
            arguments.push_back(argv[i]);
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    // What the toolkit remarks on its way (a missing runtime folder and the like) is not the
    // player's business here.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const QApplication reader(count, arguments.data());
    qInstallMessageHandler(previous);
    return commandLine.answer();
}

} // namespace

int main(int argc, char *argv[])
{
    // What --version prints; the application object names itself after the desktop entry.
    QCoreApplication::setApplicationName(QStringLiteral("hraci-automat"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HA_VERSION));
    CommandLine commandLine;

    const QByteArray platform = requestedPlatform(argc, argv);
    bool noDisplay = false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // X11 and Wayland name their display in the environment; with neither there is none.
    noDisplay = platform.isEmpty() && environment("DISPLAY").isEmpty() && environment("WAYLAND_DISPLAY").isEmpty();
#endif
    if (argc > 1 && (noDisplay || commandLine.asksForHelpOrVersion(argc, argv))) {
        if (const std::optional<int> status = answerWithoutWindow(commandLine, argc, argv))
            return *status;
    }
    if (noDisplay) {
        std::fputs("hraci-automat: no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                   stderr);
        return 1;
    }
    const std::unique_ptr<GameApplication> app = openApplication(argc, argv, platform);
    if (const std::optional<int> status = commandLine.answer())
        return *status;
    TForm1 Form1;
    Form1.show();
    // The question box and any failure box take the game window's icon, which gains its
    // larger sizes once the window is up.
    GameApplication::setWindowIcon(Form1.windowIcon());
    QObject::connect(&Form1, &QWidget::windowIconChanged, app.get(), &GameApplication::setWindowIcon);
    return GameApplication::exec();
}
