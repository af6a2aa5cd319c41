// Hrací automat: read the command line, start the application, open the game window, run
// until it closes.

#include "gameapplication.h"
#include "unit1.h"

#include <QApplication>
#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QByteArray environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? QByteArray(value) : QByteArray();
}

// Whether an argument is the toolkit's option NAME, given as "-NAME" or "--NAME".
bool isToolkitOption(QByteArrayView arg, QByteArrayView name)
{
    if (arg.startsWith("--"))
        arg = arg.sliced(1);
    return arg.startsWith('-') && arg.sliced(1) == name;
}

// The value of the toolkit's option NAME, empty if not given.
QByteArray toolkitOption(const char *name, int argc, char *argv[])
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (isToolkitOption(argv[i], name))
            return QByteArray(argv[i + 1]);
    }
    return {};
}

// The platform asked for by name, on the command line or else in QT_QPA_PLATFORM; empty
// when the toolkit picks its default.
QByteArray requestedPlatform(int argc, char *argv[])
{
    const QByteArray option = toolkitOption("platform", argc, argv);
    return option.isEmpty() ? environment("QT_QPA_PLATFORM") : option;
}

// Where the game tried to open its window, for the player: the platform asked for and the
// displays named, such as "platform bogus, DISPLAY=:59"; X11's -display overrides DISPLAY.
QByteArray whereTried(const QByteArray &platform, const QByteArray &x11Display)
{
    QByteArrayList parts;
    if (!platform.isEmpty())
        parts << "platform " + platform;
    if (!x11Display.isEmpty())
        parts << "-display " + x11Display;
    else if (const QByteArray display = environment("DISPLAY"); !display.isEmpty())
        parts << "DISPLAY=" + display;
    if (const QByteArray wayland = environment("WAYLAND_DISPLAY"); !wayland.isEmpty())
        parts << "WAYLAND_DISPLAY=" + wayland;
    return parts.join(", ");
}

// In the form of the figures tool's, and of most programs': "hraci-automat: unknown option 'x'".
int usageError(QString complaint)
{
    if (complaint.endsWith(u'.'))
        complaint.chop(1);
    if (!complaint.isEmpty())
        complaint[0] = complaint[0].toLower();
    std::fprintf(stderr, "hraci-automat: %s (see --help)\n", qPrintable(complaint));
    return 2;
}

// While the toolkit opens the display its messages are held back: if it cannot, the player
// reads one line and the program ends instead of the toolkit's abort, with status 2 where
// the command line is wrong (it is wrong whatever the display), else 1; if it can, the
// held messages go out as usual once the command line is read.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;
QByteArray openingWhere;
std::optional<QString> openingComplaint;

void holdWhileOpening(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        if (openingComplaint) {
            usageError(*openingComplaint);
            std::fflush(stderr);
            std::_Exit(2);
        }
        std::fprintf(stderr, "hraci-automat: cannot open the game window (%s)\n", openingWhere.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back({type, QByteArray(context.category), text});
}

std::unique_ptr<GameApplication> openApplication(int &argc, char *argv[], const QByteArray &where,
                                                 const std::optional<QString> &complaint)
{
    openingWhere = where;
    openingComplaint = complaint;
    const QtMessageHandler previous = qInstallMessageHandler(holdWhileOpening);
    auto app = std::make_unique<GameApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return app;
}

// Once the game goes on, what the toolkit said while it opened the display goes out.
void releaseHeldMessages()
{
    for (const HeldMessage &message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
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

    // Reads what the application object left of the command line. Help and the version are
    // printed and the program ends with status 0; a wrong command line gives its complaint,
    // such as "unknown option 'x'"; a right one gives nothing.
    std::optional<QString> read()
    {
        const QStringList arguments = QCoreApplication::arguments();
        if (!m_parser.parse(arguments))
            return m_parser.errorText();
        if (!m_parser.positionalArguments().isEmpty())
            return QStringLiteral("unexpected argument '%1'").arg(m_parser.positionalArguments().constFirst());
        // Qt's own answers to --help, --help-all and --version; each ends the program with status 0.
        m_parser.process(arguments);
        return std::nullopt;
    }

private:
    QCommandLineParser m_parser;
};

// The options X11 takes itself, which the toolkit on another platform does not know, and how
// many values each takes: the X11 display, if it opens, takes them off the command line.
struct PlatformOption
{
    const char *name;
    int values;
};
constexpr PlatformOption X11Options[] = {{"display", 1}, {"name", 1}, {"sync", 0}};

// How many arguments an option of the platform's own takes up at argument `i`, 0 for any other.
int platformOptionLength(int i, int argc, char *argv[])
{
    if (isToolkitOption(argv[i], "platform"))
        return i + 1 < argc ? 2 : 0;
    for (const PlatformOption &option : X11Options) {
        if (isToolkitOption(argv[i], option.name) && i + option.values < argc)
            return 1 + option.values;
    }
    return 0;
}

// The command line read before any game window is opened, so that help and the version need
// no display and a wrong option is named whatever the display. The application object opens
// no window (so it needs no display), but it takes the toolkit's options off the command
// line as the game's would; those of the display's platform are left out here, and read
// again once the display is open.
std::optional<QString> readWithoutWindow(CommandLine &commandLine, int argc, char *argv[])
{
    // The platform asked for is not opened for this (it may be the one that is missing).
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    std::vector<char *> arguments{argv[0], platformOption, offscreen};
    for (int i = 1; i < argc; ++i) {
        if (const int length = platformOptionLength(i, argc, argv); length > 0)
            i += length - 1;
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
    return commandLine.read();
}

// A standard stream that is closed stays closed: the toolkit opens files as it starts, and
// none may take a closed stream's number and receive what is meant for the stream.
void keepClosedStreamsClosed()
{
#ifdef Q_OS_UNIX
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // A file opened takes the lowest free number, this one; opened the other way round,
        // every read or write on it fails.
        if (fcntl(stream, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", stream == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    }
#endif
}

// What the program prints (help, the version) must reach its standard output: if it cannot
// be written, as on a full disk or a closed output, the player reads one line and the
// status is 1, as from the figures tool. Runs as the program ends, Qt's own exit included.
void checkOutputWritten()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("hraci-automat: cannot write the output\n", stderr);
        std::_Exit(1);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    keepClosedStreamsClosed();
    std::atexit(checkOutputWritten);
    GameApplication::prepareToolkit();
    // What --version prints; the application object names itself after the desktop entry.
    QCoreApplication::setApplicationName(QStringLiteral("hraci-automat"));
    QCoreApplication::setApplicationVersion(QStringLiteral(HA_VERSION));
    CommandLine commandLine;

    const QByteArray platform = requestedPlatform(argc, argv);
    const QByteArray x11Display = toolkitOption("display", argc, argv);
    bool noDisplay = false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // X11 and Wayland name their display in the environment (X11 also on its command line);
    // with none named there is none.
    noDisplay = platform.isEmpty() && x11Display.isEmpty() && environment("DISPLAY").isEmpty()
        && environment("WAYLAND_DISPLAY").isEmpty();
#endif
    // Read before any window opens, and again once the display is open, where its platform
    // takes its own options off.
    const std::optional<QString> complaint = argc > 1 ? readWithoutWindow(commandLine, argc, argv) : std::nullopt;
    if (complaint && noDisplay)
        return usageError(*complaint);
    if (noDisplay) {
        std::fputs("hraci-automat: no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                   stderr);
        return 1;
    }
    const std::unique_ptr<GameApplication> app = openApplication(argc, argv, whereTried(platform, x11Display), complaint);
    // A wrong command line is the one line the player reads.
    if (const std::optional<QString> wrong = commandLine.read())
        return usageError(*wrong);
    releaseHeldMessages();
    TForm1 Form1;
    Form1.show();
    // The question box and any failure box take the game window's icon, which it is given
    // once its first frame is up.
    QObject::connect(&Form1, &QWidget::windowIconChanged, app.get(), &GameApplication::setWindowIcon);
    return GameApplication::exec();
}
