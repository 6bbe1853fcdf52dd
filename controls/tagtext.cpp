/*
 * Cuts tree node markup into pieces with their fonts. Reader hands out the text between stops and
 * the bodies of tags; layoutTagText keeps the font in force, the font before an open link and a
 * stack of font tag states, and changes them at each tag before the next piece is read.
 * tagAttributeValue and tagColorValue read FACE and COLOR from a font tag.
 */
#include "controls/tagtext.h"

#include "platform/color.h"

namespace controls {

namespace {

bool isBlankStop(QChar c)
{
    // These stops end a piece and are dropped; a space or a tab also leaves a 4-pixel gap.
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ' || c == u'\\';
}

bool isPunctuationStop(QChar c)
{
    // Punctuation ends a piece but stays at its end, so "Hello," is one piece.
    return QStringView(u"!,.:;=?").contains(c);
}

struct Reader {
    const QString& text;
    qsizetype pos = 0;
    // Inside a link only "<" and "&" end a piece, so a link's words stay one piece.
    bool inLink = false;

    // The next piece and the character that ended it (0 at the end of the text).
    QString piece(QChar& stop)
    {
        const qsizetype start = pos;
        while (pos < text.size()) {
            const QChar c = text[pos++];
            // The stop itself is left out, so "&" is dropped just like "<".
            if (c == u'<' || c == u'&' || (!inLink && isBlankStop(c))) {
                stop = c;
                return text.mid(start, pos - 1 - start);
            }
            if (!inLink && isPunctuationStop(c)) {
                stop = c;
                return text.mid(start, pos - start);
            }
        }
        stop = QChar();
        // No stop: the rest of the text is the last piece.
        return text.mid(start);
    }

    QString tag()
    {
        // Without a ">" the rest of the text is the tag body.
        const qsizetype end = text.indexOf(u'>', pos);
        const QString body = text.mid(pos, end < 0 ? -1 : end - pos);
        pos = end < 0 ? text.size() : end + 1;
        return body;
    }
};

// Splits a tag into its name (up to the first space after a non-blank) and its attribute text.
void splitTag(const QString& body, QString& name, QString& attributes)
{
    qsizetype i = 0;
    while (i < body.size() && body[i].isSpace())
        ++i;
    const qsizetype space = body.indexOf(u' ', i);
    // Example: " FONT COLOR=red" gives name "font" and attributes "COLOR=red".
    name = (space < 0 ? body : body.left(space)).trimmed().toLower();
    attributes = space < 0 ? QString() : body.mid(space + 1).trimmed();
}

struct FontEntry {
    QString face;
    QColor color;
};

}  // namespace

QString tagAttributeValue(const QString& attributes, const QString& name)
{
    const QString text = attributes.trimmed();
    // The first occurrence of the name anywhere in the text counts, matched case-insensitively.
    const qsizetype at = text.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const qsizetype equals = text.indexOf(u'=', at + name.size());
    if (equals < 0 || equals + 1 >= text.size())
        return {};
    const QChar open = text[equals + 1];
    if (open == u'"' || open == u'\'') {
        const qsizetype close = text.indexOf(open, equals + 2);
        // Example: FACE="Arial Narrow" gives Arial Narrow; a missing closing quote takes the rest.
        return text.mid(equals + 2, close < 0 ? -1 : close - equals - 2);
    }
    // Any other character opens the value and is passed over, as the stored trees were written for.
    const qsizetype space = text.indexOf(u' ', equals + 2);
    return text.mid(equals + 2, space < 0 ? -1 : space - equals - 2);
}

qint64 tagColorValue(const QString& value)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return -1;
    if (v[0] == u'#') {
        bool ok = false;
        // The hex pairs are swapped into $BBGGRR: "#FF8000" reads as "0080FF", that is 0x0080FF.
        // Non-hex characters give -1.
        const qint64 bgr = (v.mid(5, 2) + v.mid(3, 2) + v.mid(1, 2)).toLongLong(&ok, 16);
        return ok ? bgr : -1;
    }
    if (v[0].isDigit()) {
        qsizetype n = 0;
        while (n < v.size() && v[n].isDigit())
            ++n;
        // Only the leading digits count: "255px" gives 255.
        return v.left(n).toLongLong();
    }
    const QString lower = v.toLower();
    // Named colours are in $BBGGRR order too, so red is 0x0000FF.
    if (lower == u"red")
        return 0x0000FF;
    if (lower == u"green")
        return 0x00FF00;
    if (lower == u"blue")
        return 0xFF0000;
    if (lower == u"white")
        return 0xFFFFFF;
    if (lower == u"black")
        return 0x000000;
    return -1;
}

QList<TagPiece> layoutTagText(const QString& text, const TagFont& base, const QColor& linkColor)
{
    QList<TagPiece> pieces;
    Reader reader{text};
    TagFont font = base;
    TagFont beforeLink;
    QList<FontEntry> fonts;
    while (reader.pos < text.size()) {
        QChar stop;
        const QString piece = reader.piece(stop);
        // Example: "Hello, world" gives "Hello," with no gap, an empty piece with gap 4 for the
        // space, then "world".
        const int gap = (stop == u' ' || stop == u'\t') ? 4 : 0;
        // Empty pieces are kept only for their gap.
        if (!piece.isEmpty() || gap)
            pieces.append({piece, font, gap});
        // Only "<" opens a tag; the other stops have already been handled through the gap.
        if (stop != u'<')
            continue;
        QString name;
        QString attributes;
        splitTag(reader.tag(), name, attributes);
        // Unknown tags are dropped with their body and leave the font unchanged.
        if (name == u"b") {
            font.bold = true;
        } else if (name == u"/b") {
            font.bold = false;
        } else if (name == u"i") {
            font.italic = true;
        } else if (name == u"/i") {
            font.italic = false;
        } else if (name == u"u") {
            font.underline = true;
        } else if (name == u"/u") {
            font.underline = false;
        } else if (name == u"a") {
            // Opening a link saves the whole font; closing it restores everything but the face.
            beforeLink = font;
            font.color = linkColor;
            font.underline = true;
            reader.inLink = true;
        } else if (name == u"/a") {
            // A closing link without an open one is ignored.
            if (reader.inLink) {
                font.bold = beforeLink.bold;
                font.italic = beforeLink.italic;
                font.underline = beforeLink.underline;
                font.color = beforeLink.color;
                reader.inLink = false;
            }
        } else if (name == u"font") {
            if (fonts.size() < kMaxFontTags) {
                // The face and colour in force are pushed so the matching /font restores them.
                fonts.append({font.face, font.color});
                const QString face = tagAttributeValue(attributes, QStringLiteral("FACE"));
                const qint64 color = tagColorValue(tagAttributeValue(attributes, QStringLiteral("COLOR")));
                if (!face.isEmpty())
                    font.face = face;
                // -1 means no usable colour, so the colour in force stays.
                if (color >= 0)
                    font.color = platform::colorFromBgr(std::uint32_t(color));
            }
        } else if (name == u"/font") {
            // A /font with nothing open is ignored.
            if (!fonts.isEmpty()) {
                font.face = fonts.last().face;
                font.color = fonts.last().color;
                fonts.removeLast();
            }
        }
    }
    return pieces;
}

}  // namespace controls
