/*
 * Keeps a fixed-width masked text and a separately stored double; keystrokes, moves, deletes and
 * pastes change only the text, write only into '#' places of the mask, and end by putting the
 * caret back on an input place through setCaret. The value changes only through setFloatValue, or
 * when setMaxDes drops it to zero; leftText and parse turn the text back into a number.
 */
#include "controls/priceentry.h"

#include <QRegularExpression>
#include <cmath>

namespace controls {

// A null separator falls back to '.'; with the default 11 places and 2 decimals the start is mask
// "########.##", text "       0.00" and the caret on place 0.
PriceEntry::PriceEntry(QChar separator) : m_separator(separator.isNull() ? QChar('.') : separator)
{
    rebuildMask();
    setFloatValue(0);
}

bool PriceEntry::setMaxLength(int length)
{
    m_maxLength = std::max(0, length);
    return setMaxDes(m_maxDes);
}

bool PriceEntry::setMaxDes(int decimals)
{
    // At least one integer place always stays: length 5 with 4 decimals gives 3 decimals and
    // integer width 1, and a length below 3 allows no decimals.
    if (decimals > m_maxLength - 2)
        decimals = m_maxLength < 3 ? 0 : m_maxLength - 2;
    m_maxDes = std::max(0, decimals);
    rebuildMask();
    // A value that no longer fits is dropped to zero, not cut.
    const bool kept = fits(m_value);
    m_value = kept ? m_value : 0;
    m_text = format(m_value);
    setCaret(std::min(m_selStart, m_maxLength));
    return kept;
}

void PriceEntry::rebuildMask()
{
    if (m_maxDes > 0)
        m_mask = QString(intWidth(), '#') + m_separator + QString(m_maxDes, '#');
    else
        m_mask = QString(m_maxLength, '#');
}

bool PriceEntry::setFloatValue(double value)
{
    if (!fits(value))
        return false;
    m_value = value;
    m_text = format(value);
    setCaret(std::min(m_selStart, m_maxLength));
    return true;
}

namespace {

// The integer part as the layout shows it, sign included, and the decimals.
std::pair<QString, QString> layoutParts(double value, int decimals)
{
    // Without decimals the value is truncated, so 2.7 shows as 2 and -0.5 shows as 0, not -0.
    if (decimals == 0) {
        const QString whole = QString::number(std::trunc(value), 'f', 0);
        return {whole == QLatin1String("-0") ? QStringLiteral("0") : whole, {}};
    }
    const QString digits = QString::number(std::fabs(value), 'f', decimals);
    // The sign shows only when a nonzero digit survives rounding, so -0.001 with 2 decimals lays
    // out as 0.00.
    const bool negative = value < 0 && digits.contains(QRegularExpression("[1-9]"));
    const int dot = digits.indexOf('.');
    return {(negative ? QStringLiteral("-") : QString()) + digits.left(dot), digits.mid(dot + 1)};
}

}  // namespace

bool PriceEntry::fits(double value) const
{
    // The sign counts toward the integer width: with 8 integer places, -12345678 needs 9 and is
    // refused.
    return std::isfinite(value) && layoutParts(value, m_maxDes).first.size() <= intWidth();
}

QString PriceEntry::format(double value) const
{
    const auto [integer, decimals] = layoutParts(value, m_maxDes);
    if (m_maxDes == 0)
        return integer.rightJustified(m_maxLength, ' ');
    return integer.rightJustified(intWidth(), ' ') + m_separator + decimals;
}

bool PriceEntry::isInputPos(int pos) const
{
    return pos >= 0 && pos < m_mask.size() && m_mask[pos] == '#';
}

bool PriceEntry::accepts(int pos, QChar ch) const
{
    // The ASCII test refuses digits of other scripts that isDigit accepts.
    return isInputPos(pos) && (ch.isDigit() || ch == ' ' || ch == '+' || ch == '-') && ch.unicode() < 128;
}

void PriceEntry::setText(const QString& text)
{
    QString fitted = m_mask;
    for (int i = 0; i < m_mask.size(); ++i) {
        if (!isInputPos(i))
            continue;
        // Places past the end of text and refused characters become blanks; separator places keep
        // the mask's character whatever text holds there.
        const QChar ch = i < text.size() ? text[i] : QChar(' ');
        fitted[i] = accepts(i, ch) ? ch : QChar(' ');
    }
    m_text = fitted;
    setCaret(std::min(m_selStart, m_maxLength));
}

int PriceEntry::nextInputPos(int pos) const
{
    while (pos < m_maxLength && !isInputPos(pos))
        ++pos;
    return std::min(pos, m_maxLength);
}

int PriceEntry::prevInputPos(int pos) const
{
    while (pos > 0 && !isInputPos(pos))
        --pos;
    return isInputPos(pos) ? pos : nextInputPos(0);
}

void PriceEntry::setSelection(int start, int length)
{
    m_selStart = std::clamp(start, 0, m_maxLength);
    m_selLength = std::clamp(length, 0, m_maxLength - m_selStart);
    m_anchor = m_selStart;
    m_head = m_selStart;
}

void PriceEntry::setCaret(int pos)
{
    pos = nextInputPos(std::clamp(pos, 0, m_maxLength));
    // At the end there is no character to select, so the caret there has length 0.
    setSelection(pos, pos < m_maxLength ? 1 : 0);
}

void PriceEntry::placeCaret(int pos, bool extend)
{
    if (!extend) {
        setCaret(pos);
        return;
    }
    // The anchor stays where the last setSelection put it, so repeated extends grow or shrink the
    // span from that point.
    m_head = std::clamp(pos, 0, m_maxLength);
    m_selStart = std::min(m_anchor, m_head);
    m_selLength = std::abs(m_head - m_anchor);
}

void PriceEntry::blank(int from, int to)
{
    for (int i = std::max(0, from); i < std::min(to, static_cast<int>(m_text.size())); ++i)
        if (isInputPos(i))
            m_text[i] = ' ';
}

void PriceEntry::blankSelection()
{
    blank(m_selStart, m_selStart + m_selLength);
    setCaret(m_selStart);
}

PriceEntry::Typed PriceEntry::typeChar(QChar ch)
{
    if (m_selLength > 1)
        blankSelection();
    const int pos = nextInputPos(m_selStart);
    if (accepts(pos, ch)) {
        m_text[pos] = ch;
        setCaret(pos + 1);
        return Typed::Accepted;
    }
    if (!isInputPos(pos))
        return Typed::Beep;
    // Either ',' or '.' stands for the separator key, but only the literal right after the current
    // run of input places counts, so in the decimals it beeps.
    const QChar wanted = (ch == ',' || ch == '.') ? (m_mask.contains('.') ? QChar('.') : QChar(',')) : ch;
    int literal = pos;
    while (literal < m_maxLength && isInputPos(literal))
        ++literal;
    if (literal >= m_maxLength || m_mask[literal] != wanted)
        return Typed::Beep;
    // In the integer part a separator key jumps to the decimals, the digits so far right-aligned.
    const int width = intWidth();
    // After Clear and typing 1 and 2, "12      .  " becomes "      12.  " with the caret on the
    // first decimal; inner blanks stay.
    m_text = m_text.left(width).trimmed().rightJustified(width, ' ') + m_text.mid(width);
    setCaret(literal + 1);
    return Typed::Accepted;
}

void PriceEntry::moveLeft(bool extend)
{
    if (extend) {
        placeCaret(m_head - 1, true);
        return;
    }
    int pos = m_selStart - 1;
    while (pos > 0 && !isInputPos(pos))
        --pos;
    setCaret(isInputPos(pos) ? pos : m_selStart);
}

void PriceEntry::moveRight(bool extend)
{
    if (extend) {
        placeCaret(m_head + 1, true);
        return;
    }
    setCaret(m_selStart + 1);
}

void PriceEntry::moveHome(bool extend)
{
    placeCaret(0, extend);
}

void PriceEntry::moveEnd(bool extend)
{
    placeCaret(m_maxLength, extend);
}

void PriceEntry::deleteForward()
{
    if (m_selLength > 1) {
        blankSelection();
        return;
    }
    blank(m_selStart, m_selStart + 1);
    setCaret(m_selStart);
}

void PriceEntry::deleteBackward()
{
    if (m_selLength > 1) {
        blankSelection();
        return;
    }
    int pos = m_selStart - 1;
    while (pos >= 0 && !isInputPos(pos))
        --pos;
    if (pos < 0)
        return;
    blank(pos, pos + 1);
    setCaret(pos);
}

void PriceEntry::paste(const QString& clip)
{
    if (m_selLength > 1)
        blankSelection();
    int pos = m_selStart;
    for (QChar ch : clip) {
        if (pos >= m_maxLength)
            break;
        if (!isInputPos(pos)) {
            // A clip character equal to this literal steps over it; any other skips to the next
            // input place: at place 6 of "########.##", "12.5" fills 6, 7 and 9.
            if (ch == m_mask[pos]) {
                ++pos;
                continue;
            }
            pos = nextInputPos(pos);
            if (pos >= m_maxLength)
                break;
        }
        // A refused character still uses up its place, as a blank.
        m_text[pos] = accepts(pos, ch) ? ch : QChar(' ');
        ++pos;
    }
    setCaret(pos);
}

QString PriceEntry::leftText() const
{
    QString text = m_text;
    if (m_maxDes > 0)
        text = text.left(intWidth()) + m_separator + text.right(m_maxDes).trimmed().leftJustified(m_maxDes, '0');
    text.remove(' ');
    return text.rightJustified(m_maxLength, ' ');
}

std::optional<double> PriceEntry::parse(const QString& text) const
{
    const QString trimmed = text.trimmed();
    // A blank text reads as zero, not as invalid.
    if (trimmed.isEmpty())
        return 0.0;
    const QString sep = QRegularExpression::escape(QString(m_separator));
    // An optional leading sign, then digits with an optional separator and decimals, or a
    // separator and digits: "-.5" and "3." pass, "1-" and "." do not.
    static const QString pattern = QStringLiteral("^[+-]?(\\d+(%1\\d*)?|%1\\d+)$");
    const QRegularExpression number(pattern.arg(sep));
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    QString c = trimmed;
    c.replace(m_separator, '.');
    bool ok = false;
    const double value = c.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace controls
