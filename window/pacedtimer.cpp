#include "pacedtimer.h"

#include <algorithm>

PacedTimer::PacedTimer(const QString &name, int intervalMs, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
    m_timer.setParent(this); // whoever watches timer events can tell whose ticks they are
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(std::max(intervalMs, PaceFloorMs));
    connect(&m_timer, &QTimer::timeout, this, &PacedTimer::tick);
}

void PacedTimer::setEnabled(bool on)
{
    if (on == m_timer.isActive())
        return; // QTimer::start() would restart a running interval
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}
