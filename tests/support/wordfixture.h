// Word exports into a folder of their own, with the templates the build makes; messages and
// opened files are recorded.
#pragma once

#include "consignment/wordexport.h"

#include <QStringList>
#include <QTemporaryDir>

namespace testutil {

struct WordFixture {
    QTemporaryDir output;
    QStringList messages;
    QStringList opened;
    consignment::TWordExport settings;

    explicit WordFixture(const QString& language = QStringLiteral("CZ"));
    ~WordFixture();

    // The files of the output folder.
    QStringList files() const;
};

}  // namespace testutil
