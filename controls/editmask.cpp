#include "controls/editmask.h"

namespace controls {

namespace {

// Characters with a meaning in the line edit's masks, which a literal of ours must escape.
const QString kQtMaskCharacters = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};");

QString maskPart(const QString& editMask)
{
    // A ';' escaped by a backslash belongs to the mask.
    for (qsizetype i = 0; i < editMask.size(); ++i) {
        if (editMask[i] == u'\\')
            ++i;
        else if (editMask[i] == u';')
            return editMask.left(i);
    }
    return editMask;
}

QChar blankCharacter(const QString& editMask)
{
    const QStringList fields = editMask.mid(maskPart(editMask).size()).split(u';');
    // fields[0] is empty (the text before the first separator), then keep-literals, then the blank.
    if (fields.size() >= 3 && !fields[2].isEmpty())
        return fields[2][0];
    return u'_';
}

QString literal(QChar c)
{
    return kQtMaskCharacters.contains(c) ? QString(u'\\') + c : QString(c);
}

}  // namespace

QString qtInputMask(const QString& editMask)
{
    if (editMask.isEmpty())
        return {};
    const QString mask = maskPart(editMask);
    QString out;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
        case u'!': break;  // leading blanks kept: no meaning for the line edit
        case u'>': out += u'>'; break;
        case u'<':
            if (i + 1 < mask.size() && mask[i + 1] == u'>') {
                out += u'!';
                ++i;
            } else {
                out += u'<';
            }
            break;
        case u'\\':
            if (i + 1 < mask.size())
                out += literal(mask[++i]);
            break;
        case u'L': out += u'A'; break;
        case u'l': out += u'a'; break;
        case u'A': out += u'N'; break;
        case u'a': out += u'n'; break;
        case u'C': out += u'X'; break;
        case u'c': out += u'x'; break;
        case u'0': out += u'9'; break;
        case u'9': out += u'0'; break;
        case u'#': out += u'#'; break;
        case u'_': out += u' '; break;
        default: out += literal(c); break;
        }
    }
    return out + u';' + blankCharacter(editMask);
}

int editMaskLength(const QString& editMask)
{
    const QString mask = maskPart(editMask);
    int length = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'!' || c == u'>' || c == u'<')
            continue;
        if (c == u'\\')
            ++i;
        ++length;
    }
    return length;
}

}  // namespace controls
