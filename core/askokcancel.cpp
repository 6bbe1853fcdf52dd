/*
 * Builds and shows a modal OK/Cancel question. CreateOkCancelDialog lays out a fixed-size dialog
 * whose label and buttons are its children, freed with it, and AskOkCancel runs that dialog.
 */
#include "core/askokcancel.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace core {

std::unique_ptr<QDialog> CreateOkCancelDialog(const QString& text, const QString& okCaption,
                                              const QString& cancelCaption, const QString& caption,
                                              TDefaultAnswer defaultAnswer)
{
    auto dialog = std::make_unique<QDialog>(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    dialog->setWindowTitle(caption);
    auto* label = new QLabel(text, dialog.get());
    label->move(20, 10);
    label->adjustSize();
    auto* ok = new QPushButton(okCaption, dialog.get());
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(cancelCaption, dialog.get());
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Only the chosen button may take Enter: a focused auto-default one would take it instead.
    const bool okFirst = defaultAnswer == TDefaultAnswer::Ok;
    ok->setAutoDefault(okFirst);
    cancel->setAutoDefault(!okFirst);
    (okFirst ? ok : cancel)->setDefault(true);
    (okFirst ? ok : cancel)->setFocus();
    QObject::connect(ok, &QPushButton::clicked, dialog.get(), &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog.get(), &QDialog::reject);

    // The size follows the label. A label 13 pixels high gives the 100-pixel height, and a label
    // up to 250 pixels wide keeps the 300-pixel width.
    const int width = std::max(300, label->width() + 50);
    const int height = 100 + label->height() - 13;
    dialog->setFixedSize(width, height);
    // Without a primary screen the dialog keeps the position the window system gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        dialog->move(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2);
    }
    // The buttons sit 32 pixels below the label, to the left and right of the centre. At width
    // 300, OK starts at 60 and Cancel at 165.
    ok->move(width / 2 - 90, label->height() + 32);
    cancel->move(width / 2 + 15, label->height() + 32);
    return dialog;
}

bool AskOkCancel(const QString& text, const QString& okCaption, const QString& cancelCaption, const QString& caption,
                 TDefaultAnswer defaultAnswer)
{
    const auto dialog = CreateOkCancelDialog(text, okCaption, cancelCaption, caption, defaultAnswer);
    // Closing the window without a button rejects, so the answer is false.
    return dialog->exec() == QDialog::Accepted;
}

}  // namespace core
