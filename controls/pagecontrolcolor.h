// A page control whose colour follows its parent (ParentColor) or is set.
#pragma once

#include <QColor>
#include <QTabWidget>

namespace controls {

class TPageControlColor : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControlColor(QWidget* parent = nullptr);

    QColor Color() const;
    // Setting a colour turns ParentColor off.
    void SetColor(const QColor& color);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool parentColor);

private:
    bool m_parentColor = true;
};

}  // namespace controls
