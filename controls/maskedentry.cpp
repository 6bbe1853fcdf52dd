/*
 * Keeps a text, an overtype cursor and a selection over a fixed layout whose mask marks digit
 * places with 'N'. Every other mask character is a separator that the cursor steps over and that
 * editing never changes. After a move or edit, most methods select the single character under the
 * cursor (selectAtCursor). Typing checks the part the cursor lands in and replaces a zero or
 * over-limit reading with the layout's strings, then reports completion through onPartComplete.
 * The owner sets the text; writes check the text length separately from the mask length.
 */
#include "controls/maskedentry.h"

#include "core/strutil.h"

namespace controls {

void MaskedEntry::setLayout(EntryLayout layout)
{
    m_layout = std::move(layout);
}

void MaskedEntry::setSelection(int start, int length)
{
    const int size = int(m_text.size());
    // Both ends are clamped to the text: with a text of 5, setSelection(3, 9) gives start 3 and
    // length 2, and a negative length gives 0.
    m_selStart = std::clamp(start, 0, size);
    m_selLength = std::clamp(length, 0, size - m_selStart);
}

bool MaskedEntry::isDigitPlace(int pos) const
{
    // Positions outside the mask count as separators, so the ends behave like a separator in
    // cursor steps.
    return pos >= 0 && pos < MaxLength() && m_layout.mask[pos] == u'N';
}

void MaskedEntry::overwriteChar(QChar key)
{
    // The Escape, Backspace and Enter codes are ignored.
    if (key == QChar(27) || key == QChar(8) || key == QChar(13))
        return;
    // At or past the end, typing does nothing unless a selection of two or more characters gives
    // it a place to write.
    if (m_cursorPos >= MaxLength() && m_selLength < 2)
        return;
    // A zero key first right-aligns the current part and then goes on to be handled as a jump or
    // typed like any other key.
    if (m_layout.zeroKeys.contains(key))
        leadingZeros();
    const bool jump = m_layout.jumpKeys.contains(key);
    if (jump || key == u'-') {
        const int from = std::max(m_cursorPos, 0);
        // A jump key moves the cursor past the next separator at or after it, or two past the end
        // when none is left. '-' moves past the next '-' in the mask and leaves the cursor where
        // it is when there is none.
        const int sep = jump ? [&] {
            for (int p = from; p < MaxLength(); ++p)
                if (!isDigitPlace(p))
                    return p;
            return -1;
        }()
                             : int(m_layout.mask.indexOf(u'-', from));
        if (sep >= 0)
            m_cursorPos = sep + 1;
        else if (jump)
            m_cursorPos = MaxLength() + 2;
        validatePart();
        selectAtCursor();
        return;
    }
    // The selection start is kept because clearChars moves the cursor.
    const int start = m_selStart;
    if (m_selLength > 0)
        clearChars(true);
    m_cursorPos = start;
    // A digit never overwrites a separator.
    if (m_cursorPos < MaxLength() && !isDigitPlace(m_cursorPos))
        ++m_cursorPos;
    // When the cursor lies past the text, the write is skipped but the cursor still advances.
    if (m_cursorPos < m_text.size())
        m_text[m_cursorPos] = key;
    ++m_cursorPos;
    // After the write the cursor skips a separator or the end: with mask 'NN.NN', typing at 1
    // writes there and lands on 3, while typing at 4 lands on 6.
    if (m_cursorPos >= MaxLength() || !isDigitPlace(m_cursorPos))
        ++m_cursorPos;
    validatePart();
    selectAtCursor();
}

void MaskedEntry::leadingZeros()
{
    // The digits typed so far in the current part move right, zeros fill in before them.
    if (m_cursorPos >= MaxLength() || !isDigitPlace(m_cursorPos))
        return;
    int last = 0;  // 1-based position of the separator before the part, 0 for none
    for (int p = 1; p <= m_cursorPos + 1; ++p)
        if (!isDigitPlace(p - 1))
            last = p;
    // next is the 1-based position of the separator after the part, or MaxLength+1 when the part
    // runs to the end.
    int next = MaxLength() + 1;
    for (int p = m_cursorPos + 1; p <= MaxLength(); ++p)
        if (!isDigitPlace(p - 1)) {
            next = p;
            break;
        }
    // With mask 'NN.NN', text '12.3 ' and cursor 4: last is 3 and next is 6, so the text becomes
    // '12.' + '0' + '3', which is '12.03'.
    m_text = m_text.left(last) + QString(next - m_cursorPos - 1, u'0') + m_text.mid(last, m_cursorPos - last) +
             m_text.mid(next - 1);
}

void MaskedEntry::validatePart()
{
    for (const EntryPart& part : m_layout.parts) {
        // Only the first part whose cursor range holds the cursor is checked.
        if (m_cursorPos < part.cursorFrom || m_cursorPos > part.cursorTo)
            continue;
        // A text too short for the part leaves the part unchecked, and nothing is reported.
        if (part.start + part.length > m_text.size())
            return;
        const int number = core::ParseInt(m_text.mid(part.start, part.length));
        if (number == 0)
            m_text.replace(part.start, part.length, part.zero);
        else if (part.limit > 0 && number > part.limit)
            m_text.replace(part.start, part.length, part.over);
        // Completion is reported whether or not the part was replaced.
        if (part.complete >= 0 && onPartComplete)
            onPartComplete(part.complete);
        return;
    }
}

void MaskedEntry::keyLeft(bool shift)
{
    if (!shift) {
        // Left steps over a separator but never goes below 0: with mask 'NN.NN', the cursor moves
        // from 3 to 1.
        if (m_cursorPos > 0) {
            --m_cursorPos;
            if (!isDigitPlace(m_cursorPos) && m_cursorPos > 0)
                --m_cursorPos;
        }
        selectAtCursor();
        return;
    }
    int start = m_selStart;
    int end = m_selStart + m_selLength;
    // Shift+Left grows the selection leftwards when the cursor is at its start or one character is
    // selected; otherwise it shrinks the selection from the right end.
    if (m_selLength == 1 || m_cursorPos == start) {
        start = std::max(0, start - 1);
        m_cursorPos = start;
    } else {
        end = std::max(start, end - 1);
        m_cursorPos = end;
    }
    setSelection(start, end - start);
}

void MaskedEntry::keyRight(bool shift)
{
    if (!shift) {
        // Right can leave the cursor at MaxLength, one past the last place.
        if (m_cursorPos < MaxLength()) {
            ++m_cursorPos;
            if (!isDigitPlace(m_cursorPos) && m_cursorPos < MaxLength())
                ++m_cursorPos;
        }
        selectAtCursor();
        return;
    }
    int start = m_selStart;
    int end = m_selStart + m_selLength;
    if (m_selLength == 1 || m_cursorPos == end) {
        end = std::min(MaxLength(), end + 1);
        m_cursorPos = end;
    } else {
        start = std::min(end, start + 1);
        m_cursorPos = start;
    }
    setSelection(start, end - start);
}

void MaskedEntry::keyHome(bool shift)
{
    if (!shift) {
        m_cursorPos = 0;
        selectAtCursor();
        return;
    }
    // Shift+Home selects from 0 to the end of the selection, or to one past its start when the
    // cursor sits at the far end.
    const int end = (m_cursorPos == m_selStart || m_selLength == 1) ? m_selStart + m_selLength : m_selStart + 1;
    setSelection(0, end);
    m_cursorPos = end;
}

void MaskedEntry::keyEnd(bool shift)
{
    // End uses the text length, not the mask length, and leaves nothing selected.
    const int length = int(m_text.size());
    if (shift)
        setSelection(m_cursorPos, length - m_cursorPos);
    else
        setSelection(length, 0);
    m_cursorPos = length;
}

void MaskedEntry::clearChars(bool forward)
{
    int start = m_selStart;
    int end = m_selStart + m_selLength;
    // With no selection, forward clears the character at the cursor and backward the one before
    // it; at the matching end nothing is cleared.
    if (m_selLength == 0) {
        if (forward && m_cursorPos < MaxLength()) {
            start = m_cursorPos;
            end = start + 1;
        } else if (!forward && m_cursorPos > 0) {
            start = m_cursorPos - 1;
            end = m_cursorPos;
        }
    }
    // Separators inside the range are kept; only digit places turn into spaces.
    for (int p = start; p < end && p < m_text.size(); ++p)
        if (isDigitPlace(p))
            m_text[p] = u' ';
    // Forward clearing moves the cursor past the cleared range and over a separator, and leaves it
    // in place at the end.
    if (forward) {
        if (end < MaxLength()) {
            m_cursorPos = end;
            if (!isDigitPlace(m_cursorPos))
                ++m_cursorPos;
        }
    } else if (start > 0) {
        m_cursorPos = start - 1;
        if (!isDigitPlace(m_cursorPos) && m_cursorPos > 0)
            --m_cursorPos;
    }
    selectAtCursor();
}

bool MaskedEntry::paste(const QString& clip)
{
    const int start = m_selStart;
    const int oldEnd = m_selStart + m_selLength;
    // clearChars blanks the selection first, so the original text is kept to restore it or to
    // write the clip over it.
    const QString remembered = m_text;
    clearChars(true);
    // An empty clip restores the text and puts the cursor at the old end of the selection.
    if (clip.isEmpty()) {
        m_text = remembered;
        m_cursorPos = oldEnd;
        selectAtCursor();
        return false;
    }
    // A clip that would run past the mask leaves the selection blanked and returns false.
    if (start + clip.size() > MaxLength())
        return false;
    QString text = remembered;
    int pos = start;
    for (QChar c : clip) {
        // Each clip character takes one position, and a separator position uses up a clip
        // character without being written; anything but an ASCII digit writes a space. For
        // example, '12/34' pasted at 0 into 'NN/NN' gives '12/34'.
        if (isDigitPlace(pos))
            text[pos] = c.isDigit() && c.unicode() < 128 ? c : QChar(u' ');
        ++pos;
    }
    m_text = text;
    m_cursorPos = pos;
    if (m_cursorPos < MaxLength() && !isDigitPlace(m_cursorPos))
        ++m_cursorPos;
    selectAtCursor();
    return true;
}

void MaskedEntry::focusIn(bool autoSelect)
{
    // Selects every place, or only the first one when not auto-selecting; the cursor position is
    // left as it is.
    setSelection(0, autoSelect ? MaxLength() : 1);
}

void MaskedEntry::mouseRelease(bool releasedRightOfPress)
{
    // A rightward drag puts the cursor at the end of the selection and anything else at its start;
    // a plain click then selects the place under the cursor, past a separator.
    m_cursorPos = (m_selLength > 0 && releasedRightOfPress) ? m_selStart + m_selLength : m_selStart;
    if (m_selLength == 0) {
        if (m_cursorPos < MaxLength() && !isDigitPlace(m_cursorPos))
            ++m_cursorPos;
        selectAtCursor();
    }
}

}  // namespace controls
