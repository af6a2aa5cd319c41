#pragma once

// The one question the game asks: modal, of the information kind, centred on the screen.

class QWidget;

// Asks the game-over question; true only for Yes. Esc, No and closing the box all say no.
bool askPlayAgain(QWidget *parent);
