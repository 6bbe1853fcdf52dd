// The drop-down list of the SQL suggestion edit: a borderless window that never takes the
// activation, one or two lines per entry, the selected entry white on navy.
#pragma once

#include "controls/suggestionquery.h"

#include <QFont>
#include <QWidget>

namespace controls {

class TSQLFindEdit;

class TSuggestionForm : public QWidget {
    Q_OBJECT
public:
    explicit TSuggestionForm(TSQLFindEdit* edit);

    void setSuggestions(Suggestions suggestions);
    const Suggestions& suggestions() const { return m_suggestions; }
    int count() const { return int(m_suggestions.entries.size()); }
    // What an entry shows: the part after the first "=" in value mode.
    QString entryText(int index) const;
    // The key value of an entry in value mode (the part before the first "=").
    QString entryValue(int index) const;

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index) { m_selected = index; update(); }
    int firstVisible() const { return m_firstVisible; }
    void setFirstVisible(int index) { m_firstVisible = std::max(0, index); update(); }
    int rowHeight() const;
    int visibleRows() const;

    const QFont& additionalFont() const { return m_additionalFont; }
    void setAdditionalFont(const QFont& font) { m_additionalFont = font; }
    // Places the list under or above the edit, within the screen, and shows it without activation.
    void place();
    // Where an entry is drawn (for the mouse).
    int rowTop(int index) const { return 5 + rowHeight() * (index - m_firstVisible); }

signals:
    void picked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int indexAt(int y) const;

    TSQLFindEdit* m_edit;
    Suggestions m_suggestions;
    QFont m_additionalFont;
    int m_selected = -1;
    int m_firstVisible = 0;
};

}  // namespace controls
