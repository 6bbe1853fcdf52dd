// The main window's status bar: three panels (200, 400, 50 pixels, wider where a text needs it) whose
// texts the owner draws, with the update's progress bar over the middle one.
#pragma once

#include <QStatusBar>

#include <array>
#include <functional>

class QProgressBar;

namespace mainwindow {

class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    using TDrawPanel = std::function<void(QPainter& painter, int panel, const QRect& rect)>;

    explicit TStatusBar(QWidget* parent = nullptr);

    QString PanelText(int panel) const { return m_texts.at(size_t(panel)); }
    void SetPanelText(int panel, const QString& text);
    QRect PanelRect(int panel) const;
    void SetOnDrawPanel(TDrawPanel draw) { m_draw = std::move(draw); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int panelWidth(int panel) const;

    std::array<QString, 3> m_texts;
    TDrawPanel m_draw;
};

}  // namespace mainwindow
