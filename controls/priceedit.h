// A fixed-width numeric edit for amounts and quantities: typed over a mask, read as FloatValue.
#pragma once

#include "controls/priceentry.h"

#include <QLineEdit>

namespace controls {

class TPriceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TPriceEdit(QWidget* parent = nullptr);

    int MaxLength() const { return m_entry.MaxLength(); }
    void SetMaxLength(int length);
    int MaxDes() const { return m_entry.MaxDes(); }
    void SetMaxDes(int decimals);
    double FloatValue() const { return m_entry.FloatValue(); }
    // A value wider than the field is refused with the too-wide message and changes nothing.
    bool SetFloatValue(double value);
    bool AutoSkip() const { return m_autoSkip; }
    void SetAutoSkip(bool on) { m_autoSkip = on; }
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool on) { m_autoSelect = on; }

    QString Text() const { return m_entry.text(); }
    // Fits the text into the mask; FloatValue stays as it was.
    void SetText(const QString& text);
    void Clear() { SetText(QString()); }

    // The message shown when the text left behind is not a number; "%s" stands for the text.
    void setInvalidNumberMessage(const QString& text) { m_invalidNumberMessage = text; }
    // The message shown when a value is wider than the field; "%s" stands for the value.
    void setTooWideMessage(const QString& text) { m_tooWideMessage = text; }

signals:
    // The focus left with a valid number taken into FloatValue.
    void OnExit();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void refresh();
    void edited();
    bool leave();
    void typeChar(QChar ch);
    void cut();
    void paste(const QString& clip);
    void reportTooWide(double value);

    PriceEntry m_entry;
    QString m_savedText;
    QString m_invalidNumberMessage;
    QString m_tooWideMessage;
    bool m_modified = false;
    bool m_refocus = false;
    bool m_autoSkip = false;
    bool m_autoSelect = true;
};

}  // namespace controls
