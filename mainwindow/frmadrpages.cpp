// The upper page control shows one substance on three pages: the name with its flags, and the
// classification block, move to the page being shown.
#include "mainwindow/frmadr.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace mainwindow {

namespace {

void moveOnto(const QList<QWidget*>& controls, QWidget* parent, int dy)
{
    for (QWidget* control : controls) {
        const QPoint at = control->pos() + QPoint(0, dy);
        control->setParent(parent);
        control->move(at);
        control->show();
    }
}

}  // namespace

void TfrmADR::PageControl2Change()
{
    QList<QWidget*> shared{edNazev, btnSynonyma};
    for (QToolButton* flag : flagButtons)
        shared << flag;
    const QList<QWidget*> block{Label1, Label5, Label6, Label7, Label11, lblTridy, lblKlasKod, lblObalSkup, lblKemKod, lblCislo};
    // The flag of the rail names keeps its own visibility.
    const bool ridFlagVisible = flagButtons[5]->isVisibleTo(flagButtons[5]->parentWidget());

    QWidget* page = PageControl2->currentWidget();
    if (page == TabSheet6) {
        moveOnto(shared, Panel3, 0);
    } else if (page == TabSheet5) {
        moveOnto(shared, Panel4, 0);
        moveOnto(block, Panel6, m_blockShifted ? 0 : -Panel4->height());
        m_blockShifted = true;
    } else {
        moveOnto(shared, page, 0);
        moveOnto(block, page, m_blockShifted ? Panel4->height() : 0);
        m_blockShifted = false;
    }
    flagButtons[5]->setVisible(ridFlagVisible);
    const int lowerTop = PageControl1->y();
    PageControl2->resize(PageControl2->width(), page == TabSheet4 ? lowerTop - 1 : lowerTop + PageControl1->height());
    PageControl2->raise();
    edNazev->setFocus();
}

}  // namespace mainwindow
