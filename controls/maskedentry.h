// The overtype entry of the date and time edits: a fixed text of digit places ("N" in the mask) and
// separators, an overtype cursor that selects one character, leading zeros and jumps on separator
// keys, and each part checked against its range when the cursor leaves it. What a completed date
// or time means is the owner's business (onPartComplete).
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace controls {

// One part of the text, checked while CursorPos lies in [cursorFrom, cursorTo].
struct EntryPart {
    int cursorFrom = 0;
    int cursorTo = 0;
    int start = 0;   // 0-based position in the text
    int length = 0;
    QString zero;    // what a part reading 0 becomes
    int limit = 0;   // 0: no upper limit
    QString over;    // what a part over the limit becomes
    int complete = -1;  // 0 or 1: the first or second value is complete once this part is checked
};

struct EntryLayout {
    QString mask;
    std::vector<EntryPart> parts;
    QString zeroKeys;  // keys that right-align the digits typed so far in the current part
    QString jumpKeys;  // keys that jump to the next part ("-" jumps to the second value)
};

class MaskedEntry {
public:
    void setLayout(EntryLayout layout);
    const QString& mask() const { return m_layout.mask; }
    int MaxLength() const { return int(m_layout.mask.size()); }

    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    int CursorPos() const { return m_cursorPos; }
    void setCursorPos(int pos) { m_cursorPos = pos; }
    int selStart() const { return m_selStart; }
    int selLength() const { return m_selLength; }
    void setSelection(int start, int length);
    QString selectedText() const { return m_text.mid(m_selStart, m_selLength); }

    // A typed character that passed the owner's character test.
    void overwriteChar(QChar key);
    void keyLeft(bool shift);
    void keyRight(bool shift);
    void keyHome(bool shift);
    void keyEnd(bool shift);
    void clearChars(bool forward);
    // False when the text would run past the end: nothing is pasted, the selection stays blank.
    bool paste(const QString& clip);
    void focusIn(bool autoSelect);
    void mouseRelease(bool releasedRightOfPress);

    std::function<void(int value)> onPartComplete;

private:
    bool isDigitPlace(int pos) const;
    void selectAtCursor() { setSelection(m_cursorPos, 1); }
    void leadingZeros();
    void validatePart();

    EntryLayout m_layout;
    QString m_text;
    int m_cursorPos = 0;
    int m_selStart = 0;
    int m_selLength = 0;
};

}  // namespace controls
