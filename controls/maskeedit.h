// The masked edit of the system: the keys of the plain edit and AutoSkip (only while a mask is set),
// without highlight colour.
#pragma once

#include "controls/enterastab.h"

#include <QLineEdit>

namespace controls {

class TMaskEEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEEdit(QWidget* parent = nullptr);

    // The mask in the forms' notation ("!99/99/0000;1;_"); empty for none.
    const QString& EditMask() const { return m_editMask; }
    void SetEditMask(const QString& editMask);
    bool AutoSkip() const { return m_autoSkip; }
    void SetAutoSkip(bool autoSkip) { m_autoSkip = autoSkip; }
    // With a mask, the length of the masked text.
    int MaxLength() const;
    int SelStart() const;

protected:
    bool event(QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    EnterAsTab m_keys{ConvertedKeys::EnterUpDown, EnterAsTab::SysKeyEvents::EveryKey};
    QString m_editMask;
    bool m_autoSkip = false;
};

}  // namespace controls
