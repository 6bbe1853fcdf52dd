#include "mainwindow/statusbar.h"

#include <QPainter>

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
    update(PanelRect(panel));
}

QRect TStatusBar::PanelRect(int panel) const
{
    int left = 0;
    for (int i = 0; i < panel; ++i)
        left += PanelWidths[size_t(i)] + 2;
    return {left, 0, PanelWidths.at(size_t(panel)), height()};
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
