// Start-up on Windows and macOS: the window system is always there, and the toolkit reads
// and writes text as UTF-8 whatever the locale.

#include "gameapplication.h"

void GameApplication::chooseUtf8CharacterType() {}

QString GameApplication::missingDisplay(bool)
{
    return {};
}
