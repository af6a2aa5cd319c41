#include "framing.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

class FirstExposure : public QObject
{
public:
    FirstExposure(QWindow *window, std::function<void(const QMargins &)> framed)
        : QObject(window), m_window(window), m_framed(std::move(framed))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
            m_window->removeEventFilter(this);
            deleteLater();
            m_framed(m_window->frameMargins());
        }
        return false;
    }

private:
    QWindow *m_window;
    std::function<void(const QMargins &)> m_framed;
};

} // namespace

void onFirstExposure(QWidget *window, std::function<void(const QMargins &frame)> framed)
{
    window->winId(); // the native window exists from here on, so its exposure can be watched
    new FirstExposure(window->windowHandle(), std::move(framed));
}
