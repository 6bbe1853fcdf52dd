// A LANG.dbf of a few rows in a temporary folder, opened as the programs open it.
#pragma once

#include "platform/db/ttable.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace langfixture {

struct Row {
    QString section;
    QString name;
    QString cz;
    QString en;
};

class LangTable {
public:
    explicit LangTable(const std::vector<Row>& rows);
    platform::TTable& table() { return *m_table; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<platform::TTable> m_table;
};

}  // namespace langfixture
