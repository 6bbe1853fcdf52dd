/*
 * Builds the shared top of both protocol editors: a header and a scroll box that the form fills.
 * Wheel events over the box scroll it by a fixed step, and captions are wrapped labels that can be
 * bold.
 */
#include "checks/protpage.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace checks {

TProtocolPage CreateProtocolPage(platform::TDialogForm& form, QVBoxLayout* layout)
{
    TProtocolPage page;
    page.header = form.CreateComponent<QLabel>(QStringLiteral("lblHeader"), &form);
    page.header->setTextFormat(Qt::RichText);
    page.header->setWordWrap(true);
    layout->addWidget(page.header);
    page.box = form.CreateComponent<QScrollArea>(QStringLiteral("ScrollBox1"), &form);
    page.box->setWidgetResizable(true);
    page.box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The form receives the viewport's events, so its eventFilter must pass them to
    // ScrollProtocolPage.
    page.box->viewport()->installEventFilter(&form);
    page.entries = new QWidget;
    page.box->setWidget(page.entries);
    // Stretch 1 gives the box all the spare height below the header.
    layout->addWidget(page.box, 1);
    return page;
}

bool ScrollProtocolPage(QScrollArea* box, QObject* watched, QEvent* event)
{
    if (!box || watched != box->viewport() || event->type() != QEvent::Wheel)
        return false;
    QScrollBar* bar = box->verticalScrollBar();
    // One usual wheel notch is an angleDelta of 120, so it moves the bar by 12. A notch away from
    // the user lowers the value and scrolls up. Returning true stops the default scroll from also
    // running.
    bar->setValue(bar->value() - static_cast<QWheelEvent*>(event)->angleDelta().y() / 10);
    return true;
}

QLabel* ProtocolCaption(const QString& text, bool bold, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

}  // namespace checks
