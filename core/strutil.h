// Text routines shared by every program: filling and cutting, lenient number parsing, items of
// separated lists (plain and expression-aware), n-th occurrence searches, replacing and removing
// characters, the Czech and Slovak letters, and the packing of short codes into numbers.
// Positions are 1-based and a search that finds nothing answers -1. Ignoring case means the ASCII
// letters only; accented letters are folded only by UpperCaseCz and LowerCaseCz.
// Plain Qt calls stand for the trivial routines: LeftChars is QString::left, RightChars is
// QString::right, RepeatStr is QString::repeated, AbsInt is std::abs and the IIF choices are ?:.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace core {

// A text that looks like a number but cannot be one (too many digits, a lone decimal separator).
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
};

// 32-bit integer from the leading digits (and a leading "-") of the trimmed text; 0 when there are
// none. Throws EConvertError when the digits exceed the 32-bit range.
int ParseInt(const QString& text);

}  // namespace core
