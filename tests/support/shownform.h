#pragma once

// The game window as most window tests start from it: on a scripted source whose first
// twelve draws fill the new game's cells with 1..6, 1..6, shown and exposed.

#include "scriptedrandom.h"
#include "unit1.h"

#include <QTest>

namespace testing {

struct ShownForm
{
    ScriptedRandom random{1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};
    TForm1 form{&random};

    ShownForm()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qWarning("the window was not exposed");
    }
};

} // namespace testing
