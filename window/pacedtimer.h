#pragma once

// A window timer as the game relies on it: switching it on starts its interval afresh
// only when it was off (switching on a running timer changes nothing), switching it off
// ends its ticks, and it never ticks faster than once per PaceFloorMs, so a spin and a
// count-up last as long on a fast desktop as on the machines the pacing was tuned for.

#include <QObject>
#include <QTimer>

class PacedTimer : public QObject
{
    Q_OBJECT

public:
    // The pace floor: every interval shorter than this is raised to it.
    static constexpr int PaceFloorMs = 12;
    static_assert(PaceFloorMs >= 10 && PaceFloorMs <= 16, "the pacing was tuned for ticks every 10 to 16 ms");

    PacedTimer(const QString &name, int intervalMs, QObject *parent);

    bool isEnabled() const { return m_timer.isActive(); }
    int remainingTime() const { return m_timer.remainingTime(); }
    void setEnabled(bool on);

signals:
    void tick();

private:
    QTimer m_timer;
};
