// The spin edit of the system: Enter moves to the next field while Up and Down keep stepping the value;
// AutoSkip, ColorEnter and Alignment as in the plain edit.
#pragma once

#include "controls/controltypes.h"
#include "controls/enterastab.h"
#include "controls/focuscolor.h"

#include <QSpinBox>

namespace controls {

class TSpinEEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEEdit(QWidget* parent = nullptr);

    int Value() const { return value(); }
    void SetValue(int value) { setValue(value); }
    // MinValue and MaxValue both 0 mean no bounds.
    int MinValue() const { return m_minValue; }
    void SetMinValue(int minValue);
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int maxValue);
    int Increment() const { return singleStep(); }
    void SetIncrement(int increment) { setSingleStep(increment); }
    bool EditorEnabled() const;
    void SetEditorEnabled(bool enabled);

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    bool AutoSkip() const { return m_autoSkip; }
    void SetAutoSkip(bool autoSkip) { m_autoSkip = autoSkip; }
    QColor ColorEnter() const { return m_focusColor.colorEnter(); }
    void SetColorEnter(const QColor& color) { m_focusColor.setColorEnter(color); }
    QColor Color() const { return baseColor(this); }
    void SetColor(const QColor& color) { setBaseColor(this, color); }
    // 0 is no limit.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int maxLength);

    void SetOnSysKeyDown(TKeyEvent handler) { m_keys.OnSysKeyDown = std::move(handler); }

signals:
    void OnEnter();
    void OnExit();

protected:
    bool event(QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyRange();

    EnterAsTab m_keys{ConvertedKeys::EnterOnly, EnterAsTab::SysKeyEvents::EveryKey};
    FieldFocus m_field;
    FocusColor m_focusColor;
    TAlignment m_alignment = taLeftJustify;
    int m_minValue = 0;
    int m_maxValue = 0;
    int m_maxLength = 0;
    bool m_autoSkip = false;
};

}  // namespace controls
