#pragma once

// A window's frame is the window system's: an X11 window manager adds it only once the
// window is on screen, and some platforms draw none. Sizes and places that count the
// frame wait for the first exposure, when its margins are known.

#include <QMargins>

#include <functional>

class QWidget;

// Calls `framed` once, when `window` is first exposed, with its frame's margins (none on a
// platform that reports no frame). Call it before the window is first shown.
void onFirstExposure(QWidget *window, std::function<void(const QMargins &frame)> framed);

// Keeps `window`'s size in the form's pixels when the window system moves it to a screen of
// another scale: X11 keeps its size in the screen's pixels, so a window moved from a screen
// at 1x to one at 2x would show half of itself, with scroll bars. A window the game moves
// itself, or one maximized or full screen, already has its size from the toolkit.
void keepSizeAcrossScales(QWidget *window);
