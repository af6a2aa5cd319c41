#include "gameapplication.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

// The value of the toolkit's option -NAME (or --NAME) on the command line, empty if not given.
QByteArray toolkitOption(int argc, char **argv, QByteArrayView name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        QByteArrayView arg(argv[i]);
        if (arg.startsWith("--"))
            arg = arg.sliced(1);
        if (arg.startsWith('-') && arg.sliced(1) == name)
            return argv[i + 1];
    }
    return {};
}

// The platform named on the command line or else in QT_QPA_PLATFORM; empty where the toolkit
// picks its default.
QByteArray requestedPlatform(int argc, char **argv)
{
    const QByteArray option = toolkitOption(argc, argv, "platform");
    return option.isEmpty() ? qgetenv("QT_QPA_PLATFORM") : option;
}

// Where the window is to open, for the player: the platform and the displays named, such as
// "platform bogus, DISPLAY=:59"; X11's -display overrides DISPLAY.
QByteArray whereNamed(int argc, char **argv)
{
    QByteArrayList parts;
    if (const QByteArray platform = requestedPlatform(argc, argv); !platform.isEmpty())
        parts << "platform " + platform;
    if (const QByteArray x11 = toolkitOption(argc, argv, "display"); !x11.isEmpty())
        parts << "-display " + x11;
    else if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        parts << "DISPLAY=" + qgetenv("DISPLAY");
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        parts << "WAYLAND_DISPLAY=" + qgetenv("WAYLAND_DISPLAY");
    return parts.join(", ");
}

// Reads what the application object left of the command line. Help and the version are
// printed and the program ends with status 0; a wrong command line gives its complaint.
std::optional<QString> readCommandLine()
{
    QCommandLineParser parser;
    // The toolkit's options take one dash as well as two; so do the game's.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Hrací automat, a three-reel fruit slot machine played for play money in Kč.\n"
        "Keys: Space or Enter on the play button, or Alt+H anywhere, spins; Tab moves to the bet; Ctrl+Q closes.\n"
        "It also takes the toolkit's options, such as -platform wayland or -style fusion.\n"
        "More in: man hraci-automat"));
    parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QStringList arguments = QCoreApplication::arguments();
    if (!parser.parse(arguments))
        return parser.errorText();
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst());
    // The program's name, not the desktop entry's that the windows take.
    if (parser.isSet(version)) {
        std::puts("hraci-automat " HA_VERSION);
        std::exit(0);
    }
    // Qt's own answers to --help and --help-all; each ends the program with status 0.
    parser.process(arguments);
    return std::nullopt;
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

QByteArray openingWhere;
QtMessageHandler beforeOpening = nullptr;

// While the display opens, the toolkit's fatal message (it cannot open one) becomes the
// player's line and status 1 instead of an abort; its other messages go out as usual.
void watchOpeningMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg)
        return beforeOpening(type, context, text);
    std::fprintf(stderr, "hraci-automat: cannot open the game window (%s)\n", openingWhere.constData());
    std::_Exit(1);
}

} // namespace

void GameApplication::prepareToolkit()
{
    chooseUtf8CharacterType();
}

std::optional<int> GameApplication::answerWithoutWindow(int argc, char **argv)
{
    const QByteArray platform = requestedPlatform(argc, argv);
    const QString missing = missingDisplay(!platform.isEmpty() || !toolkitOption(argc, argv, "display").isEmpty());
    if (argc > 1) {
        // An application object on no display takes the toolkit's options off the command
        // line, but for those of X11's own (such as -display): X11 takes them as it opens its
        // display, so where it may, the command line is judged again once it has. The
        // platform named is not opened for this, and what the toolkit remarks on its way is
        // not the player's business here.
        std::vector<char *> arguments(argv, argv + argc);
        char platformOption[] = "-platform", offscreen[] = "offscreen";
        arguments.insert(arguments.end(), {platformOption, offscreen, nullptr});
        int count = argc + 2;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        const QApplication reader(count, arguments.data());
        qInstallMessageHandler(previous);
        const bool x11MayOpen = missing.isEmpty() && (platform.isEmpty() || platform.contains("xcb"));
        if (const std::optional<QString> complaint = readCommandLine(); complaint && !x11MayOpen)
            return usageError(*complaint);
    }
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "hraci-automat: no display to open the game window on (%s)\n", qPrintable(missing));
        return 1;
    }
    return std::nullopt;
}

int &GameApplication::watchOpening(int &argc, char **argv)
{
    openingWhere = whereNamed(argc, argv);
    beforeOpening = qInstallMessageHandler(watchOpeningMessages);
    return argc;
}

GameApplication::GameApplication(int &argc, char **argv)
    : QApplication(watchOpening(argc, argv), argv)
{
    qInstallMessageHandler(beforeOpening);
    // Qt names the X11 window class after the application and the Wayland app id after the
    // desktop file; both must be the entry's name before the first window is made.
    setApplicationName(desktopEntryName());
    setDesktopFileName(desktopEntryName());
}

std::optional<int> GameApplication::answerCommandLine()
{
    if (const std::optional<QString> complaint = readCommandLine())
        return usageError(*complaint);
    return std::nullopt;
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
