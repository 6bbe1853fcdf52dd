// The markup of tree node texts: b, i, u, a and font tags. A text is cut into pieces at blanks and
// punctuation; each piece is written in the font in force, one after the other.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace controls {

struct TagFont {
    QString face;
    QColor color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const TagFont&) const = default;
};

struct TagPiece {
    QString text;
    TagFont font;
    // Gap after the piece: 4 pixels when a space or a tab ended it.
    int gap = 0;
};

// The open font tags a node may hold; deeper ones are ignored.
constexpr int kMaxFontTags = 100;

QList<TagPiece> layoutTagText(const QString& text, const TagFont& base, const QColor& linkColor);

// The value of an attribute in a tag's attribute text ("FACE", "COLOR"), or empty.
QString tagAttributeValue(const QString& attributes, const QString& name);

// A colour of a COLOR attribute as a $BBGGRR number, -1 for none: "#RRGGBB", a decimal number, or one of
// red, green, blue, white and black.
qint64 tagColorValue(const QString& value);

}  // namespace controls
