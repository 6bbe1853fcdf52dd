#include "core/askokcancel.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace core {

std::unique_ptr<QDialog> CreateOkCancelDialog(const QString& text, const QString& okCaption,
                                              const QString& cancelCaption, const QString& caption)
{
    auto dialog = std::make_unique<QDialog>(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    dialog->setWindowTitle(caption);
    auto* label = new QLabel(text, dialog.get());
    label->move(20, 10);
    label->adjustSize();
    auto* ok = new QPushButton(okCaption, dialog.get());
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(cancelCaption, dialog.get());
    cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(ok, &QPushButton::clicked, dialog.get(), &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog.get(), &QDialog::reject);

    const int width = std::max(300, label->width() + 50);
    const int height = 100 + label->height() - 13;
    dialog->setFixedSize(width, height);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        dialog->move(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2);
    }
    ok->move(width / 2 - 90, label->height() + 32);
    cancel->move(width / 2 + 15, label->height() + 32);
    return dialog;
}

bool AskOkCancel(const QString& text, const QString& okCaption, const QString& cancelCaption, const QString& caption)
{
    const auto dialog = CreateOkCancelDialog(text, okCaption, cancelCaption, caption);
    return dialog->exec() == QDialog::Accepted;
}

}  // namespace core
