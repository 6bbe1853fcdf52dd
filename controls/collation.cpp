/*
 * Compares two texts by Czech collation rules, independent of the process locale. It uses one of
 * two static collators, one for each case sensitivity, which are built once on first use. Like
 * QCollator::compare, it returns a negative, zero or positive result.
 */
#include "controls/collation.h"

#include <QCollator>

namespace controls {

int compareTexts(const QString& a, const QString& b, Qt::CaseSensitivity sensitivity)
{
    static const QCollator sensitive = [] {
        QCollator c{QLocale(QLocale::Czech, QLocale::Czechia)};
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    static const QCollator insensitive = [] {
        QCollator c{QLocale(QLocale::Czech, QLocale::Czechia)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return (sensitivity == Qt::CaseSensitive ? sensitive : insensitive).compare(a, b);
}

}  // namespace controls
