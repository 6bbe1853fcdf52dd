// The tables of a viewer run, opened from the database folder: LANG.dbf, Odkazy.dbf and the
// contents items, and the agreement tables when the folder holds them.
#pragma once

#include "core/cipher.h"
#include "platform/db/ttable.h"
#include "viewers/regulations/agreementboxes.h"
#include "viewers/regulations/chapterbook.h"

#include <QString>

#include <memory>

namespace regulations {

class TViewerTables {
public:
    // Throws the engine's error naming a table that is missing or damaged; the cipher must be keyed.
    TViewerTables(const QString& databaseDir, const core::TCipherManager& cipher);

    platform::TTable Lang;
    platform::TTable Odkazy;
    platform::TTable Contents;
    std::unique_ptr<TChapterBook> Book;
    // Null without md_odkazy.dbf.
    std::unique_ptr<TAgreementBoxes> Boxes;
};

}  // namespace regulations
