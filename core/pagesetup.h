// The page setup of the program's own browser printouts, kept in the registry store: the program
// block saves the user's setup at start, uses its own for its pages and restores the user's at exit.
#pragma once

#include "core/config.h"

namespace core {

// Margins are read with "." or "," as the decimal separator; missing values read as 0 or empty.
void ReadIEPageSetup(TIEPrintSetup& setup);
// Margins are written as the shortest decimal text with ".", whatever the locale.
void WriteIEPageSetup(const TIEPrintSetup& setup);

}  // namespace core
