// A label that lights up as a link while the mouse is over it.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

namespace controls {

class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLinkLabel(QWidget* parent = nullptr);

    const QColor& LinkColor() const { return m_linkColor; }
    // Shows at the next entry of the mouse.
    void SetLinkColor(const QColor& color) { m_linkColor = color; }

signals:
    void OnClick();
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_linkColor{Qt::blue};
    QPalette m_savedPalette;
    QFont m_savedFont;
};

}  // namespace controls
