/*
 * Formats a substance's "+"-separated danger labels for display. For any class but 1 it gives the
 * labels; for class 1 it gives the classification code with subsidiary labels. Each formatter
 * returns "-----" for the case the other covers.
 */
#include "core/dangerlabels.h"

#include <QStringList>

namespace core {

namespace {

const QString kNoValue = QStringLiteral("-----");

QStringList labelList(const QString& labels)
{
    QStringList list;
    // " 3 + 6.1 +" gives "3" and "6.1"; blank parts are dropped.
    for (const QString& label : labels.split(QLatin1Char('+')))
        if (!label.trimmed().isEmpty())
            list << label.trimmed();
    return list;
}

}  // namespace

QString FormatDangerLabels(const QString& labels, const QString& substanceClass)
{
    const QStringList list = labelList(labels);
    if (substanceClass.trimmed() == QLatin1String("1") || list.isEmpty())
        return kNoValue;
    if (list.size() == 1)
        return list.first();
    // "3+6.1+8" becomes "3(6.1;8)".
    return list.first() + QLatin1Char('(') + list.mid(1).join(QLatin1Char(';')) + QLatin1Char(')');
}

QString FormatClassificationCode(const QString& labels, const QString& substanceClass, const QString& classificationCode)
{
    if (substanceClass.trimmed() != QLatin1String("1"))
        return kNoValue;
    const QStringList list = labelList(labels);
    if (list.size() < 2)
        return classificationCode;
    // Only the second and third labels are shown: labels "A+B+C+D" with code "K" give "K", a line
    // break, then "(B; C)".
    QString subsidiary = list.at(1);
    if (list.size() > 2)
        subsidiary += QStringLiteral("; ") + list.at(2);
    return classificationCode + QStringLiteral("\r\n(") + subsidiary + QLatin1Char(')');
}

}  // namespace core
