// A speed button with a drop-down arrow at its right edge: pressing it drops down its popup menu below
// the button, and the click follows when the menu has closed.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace controls {

// The lines of the arrow triangle in an arrow area: one (y, x from, x to exclusive) per line.
struct ArrowLine {
    int y;
    int left;
    int right;
};
QList<ArrowLine> popupArrowLines(const QRect& area);

class TIngPopupButton : public QToolButton {
    Q_OBJECT
public:
    explicit TIngPopupButton(QWidget* parent = nullptr);

    int ArrowWidth() const { return m_arrowWidth; }
    void SetArrowWidth(int width);
    QMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<QMenu> m_popupMenu;
    int m_arrowWidth = 13;
};

}  // namespace controls
