// A small check box that code sets; a click toggles it only while Changed is on, and OnBeforeChange
// may veto the toggle.
#pragma once

#include <QWidget>

#include <functional>

namespace controls {

// Handler that may veto a toggle by changing the value it is given.
using TChangeEvent = std::function<void(QObject* sender, bool& change)>;

// The state after a click: the handler sees the current state; left as it came, the box toggles.
bool littleCheckBoxClick(bool checked, const TChangeEvent& onBeforeChange, QObject* sender);

// Width of the tick's pen for a box of that height.
int littleCheckBoxTickWidth(int height);

class TLittleCheckBox : public QWidget {
    Q_OBJECT
public:
    explicit TLittleCheckBox(QWidget* parent = nullptr);

    bool Checked() const { return m_checked; }
    void SetChecked(bool checked);
    bool Changed() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    bool Hovered() const { return m_hover; }

    void SetOnBeforeChange(TChangeEvent handler) { m_onBeforeChange = std::move(handler); }

signals:
    void OnAfterChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitWidth();

    TChangeEvent m_onBeforeChange;
    QString m_caption;
    bool m_autoSize = true;
    bool m_changed = true;
    bool m_checked = false;
    bool m_hover = false;
};

}  // namespace controls
