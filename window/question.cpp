#include "question.h"

#include "framing.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

QMessageBox *askPlayAgain(QWidget *parent, std::function<void(bool playAgain)> answered)
{
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Information"),
                                QStringLiteral("Prohral/a si!\nChceš zkusit štěstí znovu?"), QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("Question"));
    QPushButton *yes = box->addButton(QMessageBox::Yes);
    QPushButton *no = box->addButton(QMessageBox::No);
    yes->setText(QStringLiteral("&Yes"));
    no->setText(QStringLiteral("&No"));
    box->setDefaultButton(yes);
    box->setEscapeButton(no);

    // Centred on the screen by its outer frame rather than on the game window; a box that was
    // moved is not re-centred by the dialog when it shows. Its frame is taken to be the game
    // window's until the window system shows the box with its own.
    box->adjustSize();
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QPoint centre = screen->availableGeometry().center();
        const auto outerCentred = [box, centre](const QMargins &frame) {
            QRect outer(QPoint(), box->size().grownBy(frame));
            outer.moveCenter(centre);
            return outer.topLeft();
        };
        box->move(outerCentred(parent && parent->windowHandle() ? parent->windowHandle()->frameMargins() : QMargins()));
        onFirstExposure(box, [box, outerCentred](const QMargins &frame) {
            if (const QPoint place = outerCentred(frame); box->frameGeometry().topLeft() != place)
                box->move(place); // a shown window's place is its frame's
        });
    }

    // Closing the box answers before it knows its button; no button is No too.
    QObject::connect(box, &QMessageBox::finished, box, [box, yes, answered = std::move(answered)] {
        box->deleteLater();
        answered(box->clickedButton() == yes);
    });
    box->open(); // window-modal, and no event loop of its own
    return box;
}
