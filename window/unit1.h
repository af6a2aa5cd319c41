#pragma once

// The game window. It builds its controls from unit1.ui, forwards every event to the
// game's rules and then shows the rules' new state: reel pictures, credit, enabled
// controls, the checked bet with its line markers, and which timers run. It holds no
// game rule of its own.

#include "imagelist.h"
#include "slotmachine.h"

#include <QPixmap>
#include <QPointer>
#include <QScrollArea>

#include <array>
#include <memory>

class GameReader;
class PacedTimer;
class QLabel;
class QMessageBox;
namespace Ui { class TForm1; }

class TForm1 : public QScrollArea
{
    Q_OBJECT

public:
    // Plays with `random` when given one (it must outlive the window), else with the
    // clock-seeded production source.
    explicit TForm1(game::RandomSource *random = nullptr, QWidget *parent = nullptr);
    ~TForm1() override;

    const game::State &gameState() const { return m_game.state(); }
    // The symbol pictures the reels are painted from, at the window's device pixel ratio.
    const artwork::ImageList &imageList() const { return ImageList1; }

    // The area the controls cover: they never move, and a smaller window scrolls.
    static constexpr QSize ClientSize{545, 345};
    // The window opens at this outer size where the window system reports a frame, else
    // with the client size below, leaving silver right of the play button and below the credit.
    static constexpr QSize OpeningOuterSize{568, 397};
    static constexpr QSize OpeningClientSize{560, 370};
    // The frame's top left corner, where the window system draws one.
    static constexpr QPoint OpeningPlace{269, 134};

    // The form alone, as the game window sets it up around its pictures, rules and reader:
    // the controls of unit1.ui in `client`, in the form's fonts; then `client` in `window`,
    // captioned, on silver in the standard light scheme, at the opening size and place.
    static void setUpControls(Ui::TForm1 &ui, QWidget *client);
    static void setUpWindow(QScrollArea *window, QWidget *client);

protected:
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;

private:
    void FormCreate();
    void Button1Click();
    void Timer1Timer();
    void Timer4Timer();
    void Timer2Timer();
    void RadioButton1Click(bool checked);
    void RadioButton2Click(bool checked);

    void showState();
    void askTheQuestion();
    void questionAnswered(bool playAgain);
    // Shows the pictures drawn for the window's device pixel ratio: the first ones, and new
    // ones whenever the ratio is no longer theirs.
    void showPicturesForScreen();

    std::unique_ptr<game::RandomSource> m_ownRandom;
    game::SlotMachine m_game;
    std::unique_ptr<Ui::TForm1> m_ui;
    QWidget *m_client;
    artwork::ImageList ImageList1;
    PacedTimer *Timer1;
    PacedTimer *Timer4;
    PacedTimer *Timer2;
    GameReader *m_reader = nullptr;
    QPointer<QMessageBox> m_question; // open while the game-over question waits for its answer
    void showMaxiMarkers(bool shown);

    std::array<QLabel *, 8> m_maxiMarkers{}; // Image15..Image22
    std::array<QPixmap, 8> m_maxiMarkerPictures;
    bool m_maxiMarkersShown = false;
    qreal m_picturesRatio = 0; // the device pixel ratio the pictures are drawn for; none yet
};
