/*
 * Maps a paragraph number to its page by its prefix alone, with no table lookup.
 */
#include "viewers/regulations/paragraphpage.h"

#include <QStringList>

namespace regulations {

namespace {

const QStringList SplitChapters{QStringLiteral("2.2."), QStringLiteral("4.1.")};
const QStringList TwoDigitSections{QStringLiteral("1.10"), QStringLiteral("1.11"), QStringLiteral("6.10"),
                                   QStringLiteral("6.11"), QStringLiteral("6.12")};

}  // namespace

QString ParagraphPage(const QString& paragraph)
{
    const QString head = paragraph.left(4);
    if (SplitChapters.contains(head))
        return paragraph.mid(5, 1) == QLatin1String(".") ? paragraph.left(5) : paragraph.left(6);
    if (TwoDigitSections.contains(head))
        return head;
    return paragraph.left(3);
}

}  // namespace regulations
