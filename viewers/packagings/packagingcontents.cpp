/*
 * Finds the outline resource for a language, loads it into the contents tree, and takes the code
 * out of a line's leading brackets.
 */
#include "viewers/packagings/packagingcontents.h"

#include "controls/tagtreeview.h"

#include <QFile>

namespace packagings {

QString ContentsResource(const QString& language)
{
    // The language is lowered, so "DE" looks for obalyobsah_de.txt.
    const QString path = QStringLiteral(":/packagings/obalyobsah_%1.txt").arg(language.toLower());
    return QFile::exists(path) ? path : QStringLiteral(":/packagings/obalyobsah_en.txt");
}

void LoadContents(controls::TCustomTagTreeView& tree, const QString& language)
{
    QFile outline(ContentsResource(language));
    outline.open(QIODevice::ReadOnly);
    tree.LoadFromStream(outline);
    tree.FullExpand();
    // An empty outline leaves the tree with no selection.
    if (tree.topLevelItemCount() > 0)
        tree.SetSelected(controls::TCustomTagTreeView::node(tree.topLevelItem(0)));
}

QString ContentsCode(const QString& nodeText)
{
    if (!nodeText.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype end = nodeText.indexOf(QLatin1Char(']'));
    // "[4G] Boxes" has end 3, so mid(1, 2) gives "4G"; a line with no closing bracket gives empty.
    return end < 0 ? QString() : nodeText.mid(1, end - 1);
}

}  // namespace packagings
