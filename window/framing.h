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
