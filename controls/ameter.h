// A progress bar with an optional text and percentage, drawn as the stored layouts expect.
#pragma once

#include "controls/controltypes.h"

#include <QColor>
#include <QWidget>

namespace controls {

// Right edge of the bar: width / (max - min) * (position - min), rounded half to even.
int meterBarWidth(int width, int min, int max, int position);
// " text 100%" when max = min, " text p% " with percentage, " text " otherwise.
QString meterText(const QString& text, int min, int max, int position, bool percentage);

class TAMeter : public QWidget {
    Q_OBJECT
public:
    explicit TAMeter(QWidget* parent = nullptr);

    int Position() const { return m_position; }
    void SetPosition(int position);
    int Min() const { return m_min; }
    void SetMin(int min);
    int Max() const { return m_max; }
    void SetMax(int max);
    bool Percentage() const { return m_percentage; }
    void SetPercentage(bool percentage);
    const QString& Text() const { return m_text; }
    void SetText(const QString& text);
    const QColor& PenColor() const { return m_penColor; }
    void SetPenColor(const QColor& color);
    const QColor& BackColor() const { return m_backColor; }
    void SetBackColor(const QColor& color);
    const QColor& TextColor() const { return m_textColor; }
    void SetTextColor(const QColor& color);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool ctl3D);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);

signals:
    void OnClick();
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_text;
    QColor m_penColor{Qt::blue};
    QColor m_backColor{Qt::lightGray};
    QColor m_textColor{Qt::black};
    TAlignment m_alignment = taCenter;
    int m_position = 0;
    int m_min = 0;
    int m_max = 100;
    int m_borderWidth = 1;
    bool m_percentage = false;
    bool m_ctl3D = false;
};

}  // namespace controls
