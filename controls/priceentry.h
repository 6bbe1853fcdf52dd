// The masked entry behind the price edit: a fixed-width text of an integer part right-aligned in
// blanks, the decimal separator and a fixed number of decimals, typed over position by position.
// Plain state and rules, so that every keystroke can be tested without a window.
#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace controls {

class PriceEntry {
public:
    explicit PriceEntry(QChar separator);

    int MaxLength() const { return m_maxLength; }
    int MaxDes() const { return m_maxDes; }
    // Both rebuild the mask and lay the value out again; false when the value no longer fits and
    // was dropped to zero.
    bool setMaxLength(int length);
    bool setMaxDes(int decimals);
    QString mask() const { return m_mask; }

    double FloatValue() const { return m_value; }
    // A value wider than the integer part is refused (false) and leaves value and text as they were:
    // cutting it to its rightmost digits would store another number.
    bool setFloatValue(double value);
    bool fits(double value) const;
    // The text for a value under the current layout; meaningful only for a value that fits.
    QString format(double value) const;
    // The text still shows the value: leaving the edit has nothing to read back.
    bool showsValue() const { return m_text == format(m_value); }

    QString text() const { return m_text; }
    // Fits a text into the mask: input positions take what they accept, the rest blanks.
    void setText(const QString& text);

    // The caret is the start of the selection; in overtype it selects the one character there.
    int selStart() const { return m_selStart; }
    int selLength() const { return m_selLength; }
    void setSelection(int start, int length);
    // Puts the caret on an input position, selecting its character.
    void setCaret(int pos);

    enum class Typed { Accepted, Beep };
    Typed typeChar(QChar ch);
    // Arrow keys over input positions; with extend the selection grows from the anchor.
    void moveLeft(bool extend);
    void moveRight(bool extend);
    void moveHome(bool extend);
    void moveEnd(bool extend);
    void deleteForward();
    void deleteBackward();
    QString selectedText() const { return m_text.mid(m_selStart, m_selLength); }
    void blankSelection();
    void paste(const QString& clip);

    // The text as leaving the edit leaves it: decimals padded with zeros, blanks removed and the rest
    // right-aligned. The number it reads as, or nothing when it is not a number.
    QString leftText() const;
    std::optional<double> parse(const QString& text) const;

    bool isInputPos(int pos) const;
    bool accepts(int pos, QChar ch) const;

private:
    void rebuildMask();
    int nextInputPos(int pos) const;
    int prevInputPos(int pos) const;
    int intWidth() const { return m_maxDes > 0 ? m_maxLength - m_maxDes - 1 : m_maxLength; }
    void blank(int from, int to);
    void placeCaret(int pos, bool extend);

    QChar m_separator;
    int m_maxLength = 11;
    int m_maxDes = 2;
    double m_value = 0;
    QString m_mask;
    QString m_text;
    int m_selStart = 0;
    int m_selLength = 0;
    // Shift+arrows move the head; the selection spans anchor to head.
    int m_anchor = 0;
    int m_head = 0;
};

}  // namespace controls
