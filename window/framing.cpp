#include "framing.h"

#include <QEvent>
#include <QMetaObject>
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

// Remembers the window's size at one scale: sizes at that scale are the player's or the
// toolkit's own; when the scale changes, the size before it is given back once the change
// is through (on Qt 6.4 the window is shrunk after the screen change is told).
class SizeAcrossScales : public QObject
{
public:
    explicit SizeAcrossScales(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        const qreal ratio = m_window->devicePixelRatioF();
        switch (event->type()) {
        case QEvent::Resize:
            if (m_ratio == 0 || ratio == m_ratio) {
                m_size = m_window->size();
                m_ratio = ratio;
            }
            break;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        case QEvent::DevicePixelRatioChange:
#else
        case QEvent::ScreenChangeInternal:
#endif
            if (m_ratio != 0 && ratio != m_ratio && !(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
                m_ratio = ratio;
                QMetaObject::invokeMethod(m_window, [window = m_window, size = m_size] { window->resize(size); }, Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_window;
    QSize m_size;
    qreal m_ratio = 0; // the scale m_size was taken at; none before the first size
};

} // namespace

void keepSizeAcrossScales(QWidget *window)
{
    new SizeAcrossScales(window);
}

void onFirstExposure(QWidget *window, std::function<void(const QMargins &frame)> framed)
{
    new FirstExposure(window, std::move(framed));
}
