#include "framing.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Watches the widget until it is shown, when its native window exists, then that window
// until it is exposed. Asking for the native window early instead (its id) would make
// every widget beside it native too: a box's parent would keep native child windows over
// its whole form for the rest of the run.
class FirstExposure : public QObject
{
public:
    FirstExposure(QWidget *widget, std::function<void(const QMargins &)> framed)
        : QObject(widget), m_widget(widget), m_framed(std::move(framed))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Show && m_widget->windowHandle()) {
            m_widget->removeEventFilter(this);
            m_window = m_widget->windowHandle();
            m_window->installEventFilter(this);
        } else if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
            m_window->removeEventFilter(this);
            deleteLater();
            m_framed(m_window->frameMargins());
        }
        return false;
    }

private:
    QWidget *m_widget;
    QWindow *m_window = nullptr;
    std::function<void(const QMargins &)> m_framed;
};

} // namespace

void onFirstExposure(QWidget *window, std::function<void(const QMargins &frame)> framed)
{
    new FirstExposure(window, std::move(framed));
}
