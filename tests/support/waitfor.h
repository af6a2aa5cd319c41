#pragma once

// Waiting for the event loop to bring a condition about, up to five seconds, then checking it
// as QVERIFY and QCOMPARE do, so a failure still shows the values.
//
// In place of QTRY_VERIFY and QTRY_COMPARE: from Qt 6.8 on, those macros narrow a 64-bit count
// of milliseconds to int inside their own expansion, which our strict conversion warnings reject
// in every file that uses them. QTest::qWaitFor is the same wait as a public function, and the
// condition stays our own code, compiled under every warning.

#include <QTest>

#define WAIT_VERIFY(condition) \
    do { \
        static_cast<void>(QTest::qWaitFor([&] { return static_cast<bool>(condition); })); \
        QVERIFY(condition); \
    } while (false)

#define WAIT_COMPARE(actual, expected) \
    do { \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); })); \
        QCOMPARE(actual, expected); \
    } while (false)
