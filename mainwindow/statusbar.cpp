#include "mainwindow/statusbar.h"

#include <QPainter>

#include <algorithm>

namespace mainwindow {

namespace {

constexpr std::array<int, 3> PanelWidths{200, 400, 50};

}  // namespace

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    setMinimumHeight(20);
}

void TStatusBar::SetPanelText(int panel, const QString& text)
{
    m_texts.at(size_t(panel)) = text;
    update();
}

int TStatusBar::panelWidth(int panel) const
{
    // A panel grows to show its whole text in the bold font it is drawn in, whatever the language
    // and the scale.
    QFont bold = font();
    bold.setBold(true);
    return std::max(PanelWidths.at(size_t(panel)), QFontMetrics(bold).horizontalAdvance(m_texts.at(size_t(panel))) + 8);
}

QRect TStatusBar::PanelRect(int panel) const
{
    int left = 0;
    for (int i = 0; i < panel; ++i)
        left += panelWidth(i) + 2;
    return {left, 0, panelWidth(panel), height()};
}

void TStatusBar::paintEvent(QPaintEvent* event)
{
    QStatusBar::paintEvent(event);
    if (!m_draw)
        return;
    QPainter painter(this);
    for (int panel = 0; panel < int(PanelWidths.size()); ++panel)
        m_draw(painter, panel, PanelRect(panel));
}

}  // namespace mainwindow
