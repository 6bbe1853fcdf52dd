// The upper page control shows one substance on three pages: the name with its flags, and the
// classification block, move to the page being shown.
#include "mainwindow/frmadr.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace mainwindow {

namespace {

// Keeps each control's own visibility: a notice or mark that is hidden stays hidden.
void moveOnto(const QList<QWidget*>& controls, QWidget* parent)
{
    for (QWidget* control : controls) {
        const bool shown = !(control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide));
        control->setParent(parent);
        control->setVisible(shown);
    }
}

}  // namespace

void TfrmADR::PageControl2Change()
{
    QList<QWidget*> shared{edNazev, btnSynonyma};
    for (QToolButton* flag : flagButtons)
        shared << flag;
    // Caption above value, one pair under the other: the leak page's panel is a column.
    const QList<QWidget*> block{Label7, lblCislo, Label1, lblTridy, Label5, lblKlasKod, Label6, lblObalSkup,
                                Label11, lblKemKod, lblPopis, lblVykricnik, imgBook};

    QWidget* page = PageControl2->currentWidget();
    if (page == TabSheet6) {
        moveOnto(shared, Panel3);
    } else if (page == TabSheet5) {
        moveOnto(shared, Panel4);
        if (!m_blockShifted) {
            m_blockDesign.clear();
            for (QWidget* control : block)
                m_blockDesign.append({control->parentWidget(), control->geometry()});
        }
        Panel6->resize(Panel6->width(), PageControl1->y() + PageControl1->height() - Panel6->y() - 30);
        moveOnto(block, Panel6);
        const int width = Panel6->width() - 8;
        int y = 4;
        for (int pair = 0; pair < 5; ++pair) {
            QWidget* caption = block[pair * 2];
            QWidget* value = block[pair * 2 + 1];
            caption->setGeometry(4, y, width, 32);
            value->setGeometry(4, y + 32, value->width(), value->height());
            y += 32 + value->height() + 6;
        }
        lblPopis->setGeometry(4, y, width, lblPopis->height());
        y += lblPopis->height() + 6;
        imgBook->move(4, y);
        lblVykricnik->move(imgBook->geometry().right() + 8, y);
        m_blockShifted = true;
    } else {
        moveOnto(shared, page);
        if (m_blockShifted)
            for (qsizetype i = 0; i < block.size(); ++i) {
                moveOnto({block[i]}, m_blockDesign[i].parent);
                block[i]->setGeometry(m_blockDesign[i].geometry);
            }
        m_blockShifted = false;
    }
    const int lowerTop = PageControl1->y();
    PageControl2->resize(PageControl2->width(), page == TabSheet4 ? lowerTop - 1 : lowerTop + PageControl1->height());
    PageControl2->raise();
    fitCaptions();
    edNazev->setFocus();
}

}  // namespace mainwindow
