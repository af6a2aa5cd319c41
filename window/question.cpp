#include "question.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

bool askPlayAgain(QWidget *parent)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"),
                    QStringLiteral("Prohral/a si!\nChceš zkusit štěstí znovu?"), QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("Question"));
    QPushButton *yes = box.addButton(QMessageBox::Yes);
    QPushButton *no = box.addButton(QMessageBox::No);
    yes->setText(QStringLiteral("&Yes"));
    no->setText(QStringLiteral("&No"));
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.setWindowModality(Qt::ApplicationModal);

    // Centred on the screen rather than on the game window; a box that was moved is not
    // re-centred by the dialog when it shows.
    box.adjustSize();
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        box.move(screen->availableGeometry().center() - box.rect().center());

    box.exec();
    return box.clickedButton() == yes;
}
