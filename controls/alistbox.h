// The list boxes of the system. TCustomAListBox selects an item while the user types the beginning of
// its text; THintListBox adds a hint of several lines per item and a dotted underline under the item
// below the mouse.
#pragma once

#include "controls/typeahead.h"

#include <QListWidget>

namespace controls {

class TCustomAListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TCustomAListBox(QWidget* parent = nullptr, TypeAhead::Clock clock = {});

    QStringList Items() const;
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index) { setCurrentRow(index); }

signals:
    // A click on an item, a move of the selection by the keyboard, and every typed search.
    void OnClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TypeAhead m_typeAhead;
};

class THintListBox : public TCustomAListBox {
    Q_OBJECT
public:
    explicit THintListBox(QWidget* parent = nullptr, TypeAhead::Clock clock = {});

    // Entry i is the hint of item i; its parts, separated by "|" or ";", are shown as lines.
    QStringList& ItemHints() { return m_itemHints; }
    const QStringList& ItemHints() const { return m_itemHints; }

    int HoverItem() const { return m_hoverItem; }
    // The hint shown for the item under the mouse (set from the second move over it on).
    const QString& CurrentHint() const { return m_hint; }

signals:
    void OnMouseMove(Qt::MouseButtons buttons, int x, int y);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void setHoverItem(int index);

    QStringList m_itemHints;
    QString m_hint;
    int m_hoverItem = -1;
    int m_moveCount = 0;
};

// The lines of a hint entry: parts separated by "|" or ";"; an empty last part is no line.
QString hintText(const QString& entry);

}  // namespace controls
