// The plain edit of the system: Enter and Down move to the next field, Up to the previous one;
// AutoSkip leaves a full field by itself; ColorEnter highlights the field while it has the focus.
#pragma once

#include "controls/controltypes.h"
#include "controls/enterastab.h"
#include "controls/focuscolor.h"

#include <QLineEdit>

namespace controls {

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCustomEEdit(QWidget* parent = nullptr);

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    bool AutoSkip() const { return m_autoSkip; }
    void SetAutoSkip(bool autoSkip) { m_autoSkip = autoSkip; }
    QColor ColorEnter() const { return m_focusColor.colorEnter(); }
    void SetColorEnter(const QColor& color) { m_focusColor.setColorEnter(color); }
    QColor Color() const { return baseColor(this); }
    void SetColor(const QColor& color) { setBaseColor(this, color); }
    // 0 is no limit.
    int MaxLength() const;
    void SetMaxLength(int maxLength);
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase charCase);
    // The caret position, or the start of the selection when there is one.
    int SelStart() const;

    void SetOnSysKeyDown(TKeyEvent handler) { m_keys.OnSysKeyDown = std::move(handler); }

signals:
    void OnEnter();
    void OnExit();

protected:
    bool event(QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Leaves the field for the next one, as a full field does with AutoSkip.
    void SkipToNext();

private:
    EnterAsTab m_keys{ConvertedKeys::EnterUpDown, EnterAsTab::SysKeyEvents::EveryKey};
    FieldFocus m_field;
    FocusColor m_focusColor;
    TAlignment m_alignment = taLeftJustify;
    TEditCharCase m_charCase = ecNormal;
    bool m_autoSkip = false;
};

class TEEdit : public TCustomEEdit {
    Q_OBJECT
public:
    using TCustomEEdit::TCustomEEdit;
};

}  // namespace controls
