/*
 * Builds the script that marks search hits in the page view, passing the text and class as a JSON
 * array, so quotes in the text arrive as a literal string.
 */
#include "viewers/regulations/hithighlight.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace regulations {

QString HighlightScript(const QString& text)
{
    // The occurrences are collected first and wrapped afterwards, so that a mark is never searched
    // again; text already inside a mark is skipped.
    const QString arguments = QString::fromUtf8(
        QJsonDocument(QJsonArray{text, HitClass}).toJson(QJsonDocument::Compact));
    // Matching compares upper-cased text and resumes after each hit, so "aa" in "aaaa" marks
    // offsets 0 and 2; offsets are wrapped last to first so that splitting leaves the earlier ones
    // valid, and the first mark in the document, old or new, is scrolled to.
    return QStringLiteral(
               "(function(a){var t=a[0].toUpperCase(),c=a[1];if(!t||!document.body)return 0;"
               "var w=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT,null),n,found=[];"
               "while((n=w.nextNode())){if(n.parentNode.closest&&n.parentNode.closest('span.'+c))continue;"
               "var u=n.data.toUpperCase(),p=u.indexOf(t),at=[];"
               "while(p>=0){at.push(p);p=u.indexOf(t,p+t.length);}if(at.length)found.push([n,at]);}"
               "var first=null,count=0;"
               "found.forEach(function(f){var node=f[0];for(var i=f[1].length-1;i>=0;i--){"
               "var r=node.splitText(f[1][i]);r.splitText(t.length);var s=document.createElement('span');"
               "s.className=c;s.setAttribute('style','background-color: Lime; font-weight: bolder;');"
               "r.parentNode.replaceChild(s,r);s.appendChild(r);first=s;count++;}});"
               "var marks=document.getElementsByClassName(c);if(marks.length)marks[0].scrollIntoView(true);"
               "return count;})(%1)")
        .arg(arguments);
}

}  // namespace regulations
