#include "unit1.h"

#include "accessibility.h"
#include "clockrandom.h"
#include "framing.h"
#include "pacedtimer.h"
#include "pictures.h"
#include "question.h"
#include "reelbox.h"
#include "ui_unit1.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QMessageBox>
#include <QProxyStyle>
#include <QShortcut>

#include <future>
#include <thread>

using namespace game;

namespace {

constexpr int FontPixels = 11;
constexpr int CreditFontPixels = 13;

// Posted when the window is first exposed, for what its first frame does not need.
const auto AfterFirstFrame = static_cast<QEvent::Type>(QEvent::registerEventType());

// The form names the font of the machines it was drawn on. The stand-ins share one set of
// widths and have every Czech letter: the free face installed with the game, else the one
// every Windows has.
const QString FormFont = QStringLiteral("MS Sans Serif");
const QStringList StandInFonts{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};

// Radio buttons keep their text as close to the indicator as the form was laid out for,
// so the bet texts fit their 113-pixel frames.
class FormStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_RadioButtonLabelSpacing)
            return 4;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The standard light scheme the form was drawn for, whatever the desktop's palette: black
// texts, silver faces with white highlights and grey shadows, white indicator wells, a navy
// selection and focus colour. Every role is set, so nothing of a dark desktop shows through.
QPalette lightScheme()
{
    const QColor silver(192, 192, 192);
    const QColor grey(128, 128, 128);
    QPalette scheme(Qt::black, silver, Qt::white, grey, QColor(160, 160, 164), Qt::black, Qt::white, Qt::white, silver);
    const std::pair<QPalette::ColorRole, QColor> others[] = {
        {QPalette::Midlight, QColor(223, 223, 223)}, {QPalette::Shadow, Qt::black},
        {QPalette::ButtonText, Qt::black}, {QPalette::AlternateBase, QColor(245, 245, 245)},
        {QPalette::Highlight, QColor(0, 0, 128)}, {QPalette::HighlightedText, Qt::white},
        {QPalette::Link, Qt::blue}, {QPalette::LinkVisited, QColor(128, 0, 128)},
        {QPalette::ToolTipBase, QColor(255, 255, 225)}, {QPalette::ToolTipText, Qt::black},
        {QPalette::PlaceholderText, grey},
    };
    for (const auto &[role, colour] : others)
        scheme.setColor(role, colour);
    for (const QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        scheme.setColor(QPalette::Disabled, text, grey);
    return scheme;
}

QFont pixelFont(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TForm1::TForm1(RandomSource *random, QWidget *parent)
    : QScrollArea(parent)
    , m_ownRandom(random ? nullptr : std::make_unique<ClockRandom>())
    , m_game(random ? *random : *m_ownRandom)
    , m_ui(std::make_unique<Ui::TForm1>())
    , m_client(new QWidget)
{
    GameReader::install();

    // The font list, made the first time a font is asked for, is made on a third core where
    // there is one; on two it would only slow the controls and the pictures down.
    std::future<qsizetype> fonts;
    if (std::thread::hardware_concurrency() > 2)
        fonts = std::async(std::launch::async, [] { return QFontDatabase::families().size(); });

    m_client->setObjectName(QStringLiteral("ClientArea"));
    setUpControls(*m_ui, m_client);
    // Before the caption, the first thing that may ask for the window's interface.
    m_reader = new GameReader(this, {m_ui->GroupBox1, m_ui->Label1, m_ui->Image25, m_ui->RadioButton1, m_ui->RadioButton2});
    // The separators fill their gaps whole, so the reel box never paints beneath them.
    for (QLabel *separator : {m_ui->Image23, m_ui->Image24}) {
        separator->setScaledContents(true);
        separator->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    m_maxiMarkers = {m_ui->Image15, m_ui->Image16, m_ui->Image17, m_ui->Image18,
                     m_ui->Image19, m_ui->Image20, m_ui->Image21, m_ui->Image22};
    m_ui->GroupBox1->setImageList(&ImageList1);

    Timer1 = new PacedTimer(QStringLiteral("Timer1"), 1, this);
    Timer4 = new PacedTimer(QStringLiteral("Timer4"), 400, this);
    Timer2 = new PacedTimer(QStringLiteral("Timer2"), 10, this);

    // Ctrl+Q closes the game as the close button does: the same close event, and not while
    // the question's box holds the window.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this, &QWidget::close);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Timer1, &PacedTimer::tick, this, &TForm1::Timer1Timer);
    connect(Timer4, &PacedTimer::tick, this, &TForm1::Timer4Timer);
    connect(Timer2, &PacedTimer::tick, this, &TForm1::Timer2Timer);
    // Toggled, not clicked: the option's handler also runs when code checks it.
    connect(m_ui->RadioButton1, &QRadioButton::toggled, this, &TForm1::RadioButton1Click);
    connect(m_ui->RadioButton2, &QRadioButton::toggled, this, &TForm1::RadioButton2Click);
    FormCreate();

    // The window itself last: its settings send it events, and from its native window on the
    // toolkit calls on its handlers at once (a window made on another screen than the one it
    // was built for hears of that screen while it is made), so every part they use exists.
    setObjectName(QStringLiteral("Form1"));
    setUpWindow(this, m_client);
    onFirstExposure(this, [this](const QMargins &) {
        // The exposure paints the first frame as soon as this returns; what the frame does
        // not show comes after it, and after anything the painting itself queued.
        QCoreApplication::postEvent(this, new QEvent(AfterFirstFrame), Qt::LowEventPriority);
    });
    m_ui->Button1->setFocus();
}

TForm1::~TForm1()
{
    // A question still open goes first, while the game it would answer is still here,
    // and unanswered.
    if (m_question) {
        m_question->blockSignals(true);
        delete m_question;
    }
}

void TForm1::setUpControls(Ui::TForm1 &ui, QWidget *client)
{
    QFont::insertSubstitutions(FormFont, StandInFonts);
    ui.setupUi(client);
    client->setFont(pixelFont(client->font(), FontPixels));
    ui.Label1->setFont(pixelFont(ui.Label1->font(), CreditFontPixels));
    auto *formStyle = new FormStyle(QApplication::style()->name());
    formStyle->setParent(client);
    ui.RadioButton1->setStyle(formStyle);
    ui.RadioButton2->setStyle(formStyle);
}

void TForm1::setUpWindow(QScrollArea *window, QWidget *client)
{
    window->setWindowTitle(client->windowTitle().arg(QStringLiteral(HA_HOMEPAGE))); // the address set at configure time
    // The window scrolls its fixed-size client area when made smaller, on silver.
    window->setFrameShape(QFrame::NoFrame);
    window->setFocusPolicy(Qt::NoFocus); // the play button and the checked bet are the only stops
    // The ground is a fixed silver, so texts, button faces, indicators and the focus frame
    // take the standard light scheme's colours, not a dark desktop's light text; the form's
    // own colours stay on top. The question box, a window of its own, follows the desktop.
    const QPalette scheme = client->palette().resolve(lightScheme());
    client->setPalette(scheme);
    window->setPalette(scheme);
    window->viewport()->setBackgroundRole(QPalette::Window);
    window->setWidget(client);

    window->resize(OpeningClientSize);
    window->move(OpeningPlace);
    keepSizeAcrossScales(window);
    onFirstExposure(window, [window](const QMargins &frame) {
        if (!frame.isNull())
            window->resize(OpeningOuterSize.shrunkBy(frame));
    });
}

bool TForm1::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab visit the play button and the checked bet only, skipping whichever
    // is disabled; the unchecked bet is never a stop, whoever checked the other one.
    QWidget *bet = m_ui->RadioButton1->isChecked() ? m_ui->RadioButton1 : m_ui->RadioButton2;
    const std::array<QWidget *, 2> stops{m_ui->Button1, bet};
    const auto at = std::find(stops.begin(), stops.end(), focusWidget());
    const int from = at == stops.end() ? (next ? -1 : int(stops.size())) : int(at - stops.begin());
    const int count = int(stops.size());
    for (int step = 1; step <= count; ++step) {
        const int index = ((from + (next ? step : -step)) % count + count) % count;
        QWidget *stop = stops[static_cast<std::size_t>(index)];
        if (stop->isEnabled()) {
            stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            ensureWidgetVisible(stop);
            return true;
        }
    }
    return false;
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == AfterFirstFrame) {
        setWindowIcon(artwork::applicationIcon()); // its larger sizes would hold the first frame back
        return true;
    }
    switch (event->type()) {
    case QEvent::Polish: // the first of a window's events on its way to the screen
    // Shown at, or come to, a device pixel ratio that may not be its pictures'.
    case QEvent::Show:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange: // every new ratio, a new screen's or the same screen's
#else
    case QEvent::ScreenChangeInternal: // before Qt 6.6 the only sign of a new ratio
#endif
        showPicturesForScreen();
        break;
    default:
        break;
    }
    return QScrollArea::event(event);
}

void TForm1::showPicturesForScreen()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == m_picturesRatio)
        return;
    m_picturesRatio = ratio;
    ImageList1 = artwork::ImageList(ratio); // its cells drawn as they are first painted
    m_ui->GroupBox1->update();

    using namespace artwork;
    const auto pixmap = [ratio](const QImage &pixelArt) { return QPixmap::fromImage(pixelArtAtRatio(pixelArt, ratio)); };
    const QPixmap right = pixmap(rowMarker(Pointing::Right));
    const QPixmap left = pixmap(rowMarker(Pointing::Left));
    m_ui->Image13->setPixmap(right);
    m_ui->Image14->setPixmap(left);
    m_maxiMarkerPictures = {right, right, pixmap(rowMarker(Pointing::Left, m_ui->Image17->width())), left,
                            pixmap(cornerMarker(Corner::TopRight)), pixmap(cornerMarker(Corner::BottomRight)),
                            pixmap(cornerMarker(Corner::TopLeft)), pixmap(cornerMarker(Corner::BottomLeft))};
    showMaxiMarkers(m_maxiMarkersShown);
    const QPixmap separator = pixmap(separatorStrip());
    m_ui->Image23->setPixmap(separator);
    m_ui->Image24->setPixmap(separator);
    m_ui->Image25->setPixmap(QPixmap::fromImage(paytablePicture(ratio)));
}

void TForm1::showMaxiMarkers(bool shown)
{
    // The markers come and go by their pictures: each stays a visible decoration, because
    // a widget shown or hidden tells assistive tools, and they have nothing to tell.
    m_maxiMarkersShown = shown;
    for (std::size_t i = 0; i < m_maxiMarkers.size(); ++i)
        m_maxiMarkers[i]->setPixmap(shown ? m_maxiMarkerPictures[i] : QPixmap());
}

void TForm1::FormCreate()
{
    m_game.newGame();
    showState();
}

void TForm1::Button1Click()
{
    m_game.startSpin();
    showState();
}

void TForm1::Timer1Timer()
{
    m_game.spinTick();
    showState();
}

void TForm1::Timer4Timer()
{
    m_game.settleTick();
    showState();
    if (m_game.state().questionPending)
        askTheQuestion();
}

void TForm1::Timer2Timer()
{
    m_game.countUpTick();
    showState();
}

void TForm1::RadioButton1Click(bool checked)
{
    if (checked)
        m_game.checkBet(Bet::Mini);
    showState();
}

void TForm1::RadioButton2Click(bool checked)
{
    if (checked)
        m_game.checkBet(Bet::Maxi);
    showState();
}

void TForm1::askTheQuestion()
{
    // Every timer is off while the box is open, so no tick arrives before the answer; the
    // handler that asked returns at once, with no event loop of its own.
    m_question = askPlayAgain(this, [this](bool playAgain) { questionAnswered(playAgain); });
}

void TForm1::questionAnswered(bool playAgain)
{
    m_game.answerQuestion(playAgain);
    showState();
    if (m_game.state().closeRequested)
        close();
}

// The one place where the game's words meet the form's controls: GroupBox1 paints the reel
// pictures, the credit is Label1, play is Button1, MINI and MAXI are RadioButton1 and
// RadioButton2 with the MAXI markers Image15..Image22, and the spin, the settlement and the
// count-up run on Timer1, Timer4 and Timer2.
void TForm1::showState()
{
    const State &s = m_game.state();
    ReelBox::Pictures pictures;
    for (int number = 1; number <= Cells; ++number) {
        const ReelPicture &picture = s.picture(number);
        const int reel = reelOf(cellOfPicture(number));
        pictures[static_cast<std::size_t>(number)] = {QRect(ReelBox::reelLeft(reel), picture.top, CellSize, CellSize), picture.entry};
    }
    m_ui->GroupBox1->showPictures(pictures, s.reelMoved);

    const QString credit = QString::number(s.Credit);
    if (m_ui->Label1->text() != credit) {
        m_ui->Label1->setText(credit);
        m_ui->Label1->adjustSize();
    }

    {
        // The engine already knows the bet; echoing it back must not run the handlers.
        const QSignalBlocker block1(m_ui->RadioButton1);
        const QSignalBlocker block2(m_ui->RadioButton2);
        m_ui->RadioButton1->setChecked(s.checkedBet == Bet::Mini);
        m_ui->RadioButton2->setChecked(s.checkedBet == Bet::Maxi);
    }
    m_ui->RadioButton1->setEnabled(s.miniEnabled);
    m_ui->RadioButton2->setEnabled(s.maxiEnabled);
    if (s.maxiMarkersVisible() != m_maxiMarkersShown)
        showMaxiMarkers(s.maxiMarkersVisible());

    const bool wasEnabled = m_ui->Button1->isEnabled();
    m_ui->Button1->setEnabled(s.playEnabled);
    // Disabling the focused play button for a spin leaves the window without focus;
    // give it back so Space plays the next spin too.
    if (s.playEnabled && !wasEnabled && (!m_client->focusWidget() || !m_client->focusWidget()->isEnabled()))
        m_ui->Button1->setFocus();

    Timer1->setEnabled(s.spinRunning);
    Timer4->setEnabled(s.settlementRunning);
    Timer2->setEnabled(s.countUpRunning);
    m_reader->follow(s);
}
