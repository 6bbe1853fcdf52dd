// The packaging codes of the regulations that pages link to the packagings viewer.
#pragma once

#include <QString>

namespace core {

// A blank, then each code followed by "|" ("OA1" with the letter O and "0A1" with the digit zero
// both occur, as the texts spell them both ways).
extern const QString PackagingCodeList;

// Whether "|" + code + "|" occurs in the list.
bool IsPackagingCode(const QString& code);

}  // namespace core
