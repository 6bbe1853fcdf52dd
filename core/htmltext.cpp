/*
 * Rewrites regulation HTML into linked text, and also converts in-page links into page-file links.
 * LinkRegulationText runs three regex passes in order: paragraph numbers, UN numbers, packaging
 * codes. Each pass walks its matches once through rewriteMatches, and its callback reads the
 * characters around a match through a Context to decide whether to keep the match or wrap it in
 * markup. Each pass sees the markup added by the previous one, which its `="`, "#" and "/" checks
 * leave alone.
 */
#include "core/htmltext.h"

#include "core/packagingcodes.h"
#include "core/strutil.h"

#include <QRegularExpression>

namespace core {

namespace {

// Context windows around a match. A window that would begin before the text begins at its first
// character and keeps its length.
class Context {
public:
    // Only a reference is kept, so the text must outlive the Context; every use here is local to a
    // function that receives that text.
    explicit Context(const QString& text)
        : m_text(text)
    {
    }
    // The k characters that end just before position `end` (0-based, exclusive).
    QString endingBefore(qsizetype end, qsizetype k) const
    {
        return m_text.mid(std::max<qsizetype>(0, end - k), k);
    }
    QString from(qsizetype start, qsizetype k) const { return m_text.mid(std::max<qsizetype>(0, start), k); }
    // Positions outside the text give a null QChar, which callers test with isNull.
    QChar at(qsizetype i) const { return i >= 0 && i < m_text.size() ? m_text.at(i) : QChar(); }

private:
    const QString& m_text;
};

// Only A–Z are changed; letters with diacritics stay as they are, unlike QString::toLower.
QString lowerAscii(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        if (c >= 'A' && c <= 'Z')
            c = QChar(c.unicode() + 32);
    }
    return r;
}

QString upperAscii(const QString& s)
{
    QString r = s;
    for (QChar& c : r) {
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - 32);
    }
    return r;
}

// One left-to-right walk over the matches, the text between them copied once.
template <typename Decide>
QString rewriteMatches(const QString& text, const QRegularExpression& re, Decide decide)
{
    QString out;
    // The extra eighth leaves room for the markup that passes add.
    out.reserve(text.size() + text.size() / 8);
    qsizetype copied = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The text between the previous match's end and this match's start is copied unchanged.
        // `decide` receives the match's start and its text.
        out += QStringView(text).mid(copied, m.capturedStart() - copied);
        out += decide(m.capturedStart(), m.captured());
        copied = m.capturedEnd();
    }
    out += QStringView(text).mid(copied);
    return out;
}

QString linkParagraphs(const QString& text)
{
    // The pattern is one digit and a dot, then runs of one or two digits, each followed by any
    // number of dots. "5.4.1" and "5.4.1." match. In "12.3" the match is "2.3", because "1" is not
    // followed by a dot.
    static const QRegularExpression re(QStringLiteral("(\\d{1}\\.(\\d{1,2}\\.*)+)"));
    static const QRegularExpression date(QStringLiteral("\\d{1,2}\\.\\d{1,2}\\.\\d{4}"));
    const Context c(text);
    return rewriteMatches(text, re, [&](qsizetype j, const QString& m) -> QString {
        const qsizetype len = m.size();
        // At j = 0 the clamped window is the match's own first digit, so a number at the very
        // start of the text is kept.
        const QChar prev = c.endingBefore(j, 1).at(0);
        const QChar next = c.at(j + len);
        const QString before3 = c.endingBefore(j, 3);
        const QString lower30 = lowerAscii(c.endingBefore(j, 30));
        const QString lower10 = lowerAscii(c.endingBefore(j, 10));
        const QString lower5 = lowerAscii(c.endingBefore(j, 5));
        // The number is kept in any of these cases: it already names the anchor just before it
        // (`5.4.1">5.4.1`); it sits in a comment, an attribute value, a path or an image link; a
        // digit or '#' precedes it ("1" before "2.3"); a letter G, H, J or D follows it; it is a
        // date ("1.1.2023" matches as "1."+"1."+"20"+"23"); or nearby words name a class, a
        // classification or an abbreviated "tř."/"č.".
        const bool keep = c.endingBefore(j, len + 2) == m + "\">"
                          || c.endingBefore(j, 4) == "<!--"
                          || prev == '#' || prev.isDigit()
                          || c.endingBefore(j, 2) == "=\""
                          || before3.at(0) == '.'
                          || prev == '/'
                          || before3 == "/pl" || before3 == "/sk"
                          || c.endingBefore(j, 7) == "images/" || c.endingBefore(j, 6) == "/ridcz"
                          || (!next.isNull() && QStringLiteral("GHJD").contains(next))
                          || c.endingBefore(j - 1, 5) == "START" || c.endingBefore(j - 1, 3) == "END"
                          || date.match(m).hasMatch()
                          || (lower30.contains(QStringLiteral("tříd")) && !lower10.contains("<p>")
                              && !lower10.contains("odd"))
                          || lower30.contains(QStringLiteral("klasifikační"))
                          || lower5.contains(QStringLiteral("tř.")) || lower5.contains(QStringLiteral("č."))
                          || c.endingBefore(j, 12).contains("<!---->")
                          || c.endingBefore(j - 1, 4) == "HTML";
        if (keep)
            return m;
        // A trailing dot stays in the shown text but not in the name: "5.4.1." gives the name
        // "5.4.1".
        const QString n = m.endsWith('.') ? m.chopped(1) : m;
        // An anchor is written instead of a link in these cases: a '>' stands within three
        // characters before the number, except right after "<td>"; the number follows "&nbsp;"; or
        // "KAPITOL" appears in the eight characters ending one before it.
        const bool target = (before3.contains('>') && c.endingBefore(j, 4) != "<td>")
                            || c.endingBefore(j, 6) == "&nbsp;"
                            || upperAscii(c.endingBefore(j - 1, 8)).contains("KAPITOL");
        if (target)
            return "<a name=\"" + n + "\">" + m + "</a>";
        return "<a href=\"" + n + ".htm#" + n + "\">" + m + "</a>";
    });
}

const QStringList& monthWords()
{
    // Month-name stems. A four-digit number preceded by one of them within 20 characters is taken
    // as a year and left unlinked.
    static const QStringList words{
        QStringLiteral("prosin"), QStringLiteral("leden"),  QStringLiteral("ledn"),
        QStringLiteral("únor"),   QStringLiteral("břez"),   QStringLiteral("dub"),
        QStringLiteral("květ"),   QStringLiteral("červ"),   QStringLiteral("srpen"),
        QStringLiteral("srpn"),   QStringLiteral("září"),   QStringLiteral("říj"),
        QStringLiteral("listop"), QStringLiteral("decemb"), QStringLiteral("január"),
        QStringLiteral("febru"),  QStringLiteral("mare"),   QStringLiteral("marc"),
        QStringLiteral("apríl"),  QStringLiteral("máj"),    QStringLiteral("jún"),
        QStringLiteral("jul"),    QStringLiteral("august"), QStringLiteral("september"),
        QStringLiteral("októb"),  QStringLiteral("novemb")};
    return words;
}

bool containsAny(const QString& text, const QStringList& words)
{
    return std::any_of(words.begin(), words.end(), [&](const QString& w) { return text.contains(w); });
}

QString linkUnNumbers(const QString& text)
{
    // The closing delimiter is looked at, not taken, so that it can open the next number
    // ("UN 1203 1204" links both).
    static const QRegularExpression re(QStringLiteral("\\D\\d{4}(?=[.,<\\s])"));
    const Context c(text);
    return rewriteMatches(text, re, [&](qsizetype j, const QString& m) -> QString {
        const QChar first = m.at(0);
        const QString digits = m.mid(1, 4);
        // Windows that end with the first character of the match.
        auto ending = [&](qsizetype k) { return c.endingBefore(j + 1, k); };
        // Only 1 to 4000 can be linked; "0000" gives 0 and stays as it is.
        const int number = digits.toInt();
        const bool candidate = !(QStringLiteral(">.,:/(_").contains(first)
                                 || ending(4) == "<!--" || ending(6) == "&quot;" || ending(6) == "&nbsp;"
                                 || ending(2) == "&#" || ending(2) == "=\""
                                 || c.from(j + 5, 8) == "/images/" || c.from(j + 5, 8) == "/adr.css"
                                 || c.from(j + 5, 4) == ".css" || c.from(j + 5, 3) == " mm"
                                 || ending(8) == "windows-"
                                 || number < 1 || number > 4000
                                 || c.from(j + 4, 10).contains("litr") || c.from(j + 4, 10).contains("kg")
                                 || c.endingBefore(j, 10).contains("EN")
                                 || c.from(j - 6, 8).contains("ISO") || c.endingBefore(j, 20).contains("ISO")
                                 || containsAny(c.endingBefore(j, 20), monthWords())
                                 || c.endingBefore(j, 7).contains("class=")
                                 || LowerCaseCz(c.endingBefore(j, 20)).contains(QStringLiteral("směrnice")));
        // "UN" in the six characters ending with the delimiter overrides every exclusion: in "UN
        // 1203, 5 kg" the number is linked.
        if (candidate || ending(6).contains("UN"))
            return QString(first) + "<a href=\"" + digits + "\">" + digits + "</a>";
        return m;
    });
}

QString linkPackagingCodes(const QString& text)
{
    // The pattern is a delimiter, one or two digits, one or two capitals and an optional digit:
    // ",4G", " 1A1", " 13H1". Only codes that IsPackagingCode accepts are linked.
    static const QRegularExpression re(QStringLiteral("[\\s.,:>\\(]\\d{1,2}[A-Z]{1,2}\\d{0,1}"));
    const Context c(text);
    return rewriteMatches(text, re, [&](qsizetype j, const QString& m) -> QString {
        const QChar delimiter = m.at(0);
        const QString code = m.mid(1);
        auto ending = [&](qsizetype k) { return c.endingBefore(j + 1, k); };
        // A dot before the code keeps it as it is, so ".4G" stays plain. Codes that open an
        // attribute value or follow "windows-" also stay.
        if (delimiter != '.' && ending(2) != "=\"" && ending(8) != "windows-" && IsPackagingCode(code))
            return QString(delimiter) + " <a href=\"" + code + "\">" + code + "</a>";
        return m;
    });
}

}  // namespace

QString LinkRegulationText(const QString& html)
{
    // The order matters: each pass scans the output of the one before it.
    return linkPackagingCodes(linkUnNumbers(linkParagraphs(html)));
}

QString AnchorLinksToFiles(const QString& html)
{
    static const QString marker = QStringLiteral(".htm#");
    QString out;
    out.reserve(html.size());
    qsizetype pos = 0;
    // The copy up to `hit` already holds the page name, so only the rest of the anchor is
    // appended. For example, "5.4.htm#5.4.1" gives "5.4" + ".1" + ".htm", that is "5.4.1.htm".
    for (qsizetype hit = html.indexOf(marker); hit >= 0; hit = html.indexOf(marker, pos)) {
        out += QStringView(html).mid(pos, hit - pos);
        // The page name is what stands since the nearest quote or "=".
        qsizetype nameStart = hit;
        // The scan back also stops at the start of the text.
        while (nameStart > 0 && !QStringLiteral("'\"=").contains(html.at(nameStart - 1)))
            --nameStart;
        const qsizetype nameLength = hit - nameStart;
        const qsizetype anchorStart = hit + marker.size();
        qsizetype anchorEnd = anchorStart;
        // The anchor ends at a quote, an apostrophe, a space or the end of the text.
        while (anchorEnd < html.size() && !QStringLiteral("'\" ").contains(html.at(anchorEnd)))
            ++anchorEnd;
        out += QStringView(html).mid(anchorStart, anchorEnd - anchorStart).mid(
            std::min(nameLength, anchorEnd - anchorStart));
        out += QStringLiteral(".htm");
        pos = anchorEnd;
    }
    out += QStringView(html).mid(pos);
    return out;
}

QString HtmlBreaks(int n)
{
    return n > 0 ? QStringLiteral("<br \\>").repeated(n) : QString();
}

bool MatchesRegex(const QString& text, const QString& expression)
{
    // The expression is compiled anew on every call.
    const QRegularExpression re(expression);
    return re.isValid() && re.match(text).hasMatch();
}

}  // namespace core
