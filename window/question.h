#pragma once

// The one question the game asks: of the information kind, centred on the screen, and
// window-modal, so the game window takes no input while it is open. It is asked without
// waiting: the call returns at once and the answer comes later, through the event loop.

#include <functional>

class QMessageBox;
class QWidget;

// Opens the game-over question over `parent`. When the box closes, `answered` runs once
// with true only for Yes (Esc, No and closing the box all say no) and the box deletes
// itself. The box is returned for its owner to delete first if it goes before the answer.
QMessageBox *askPlayAgain(QWidget *parent, std::function<void(bool playAgain)> answered);
