// How the documents print the danger labels and the classification code of an entry: labels come
// joined by "+" ("3+6.1+8"), the first one being the main danger.
#pragma once

#include <QString>

namespace core {

// The first label with the others in brackets, separated by ";" ("3+6.1+8" gives "3(6.1;8)");
// "-----" for class "1" or when nothing is left.
QString FormatDangerLabels(const QString& labels, const QString& substanceClass);
// "-----" unless the class is "1"; for class 1 the classification code, followed by a line break and
// "(" + second label [+ "; " + third label] + ")" when there is a second label.
QString FormatClassificationCode(const QString& labels, const QString& substanceClass, const QString& classificationCode);

}  // namespace core
