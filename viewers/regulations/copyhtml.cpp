/*
 * Removes the change and link markup from copied HTML with regular expressions built once, puts
 * both the plain and the HTML form on the system clipboard, and supplies the page script that
 * reads the selection in both forms.
 */
#include "viewers/regulations/copyhtml.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>

namespace regulations {

namespace {

// The element name must end where its attributes or its ">" begin.
QRegularExpression elementPattern(const QString& name)
{
    // The lazy .*? together with DotMatchesEverything ends each match at the nearest closing tag
    // of that name, across line breaks. The attribute group needs whitespace after the name, so
    // <abbr> is never taken for <a>.
    return QRegularExpression(QStringLiteral("<%1(?:\\s[^>]*)?>(.*?)</%1\\s*>").arg(name),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace

QString CleanCopiedHtml(const QString& html)
{
    // Built on the first call only; static locals are initialised once, even across threads.
    static const QRegularExpression inserted = elementPattern(QStringLiteral("ins"));
    static const QRegularExpression deleted = elementPattern(QStringLiteral("del"));
    static const QRegularExpression link = elementPattern(QStringLiteral("a"));
    QString text = html;
    // Inserted and link elements give way to their inner content (capture 1), while deleted ones
    // vanish with their content. ins runs before del, so a del nested in an ins is still removed.
    text.replace(inserted, QStringLiteral("\\1"));
    text.replace(deleted, QString());
    text.replace(link, QStringLiteral("\\1"));
    return text;
}

void CopyHtmlToClipboard(const QString& plainText, const QString& html)
{
    // setMimeData hands ownership of this object to the clipboard.
    auto* data = new QMimeData;
    if (!html.isEmpty())
        data->setHtml(html);
    if (!plainText.isEmpty())
        data->setText(plainText);
    QGuiApplication::clipboard()->setMimeData(data);
}

QString SelectionScript()
{
    // Returns an empty pair when nothing is selected. Otherwise it returns the plain text and the
    // HTML of copies of every range, joined in one div.
    return QStringLiteral(
        "(function(){var s=window.getSelection();if(!s||!s.rangeCount)return ['',''];"
        "var d=document.createElement('div');"
        "for(var i=0;i<s.rangeCount;i++)d.appendChild(s.getRangeAt(i).cloneContents());"
        "return [s.toString(),d.innerHTML];})()");
}

}  // namespace regulations
