// File names of a table, found case-insensitively in their folder: the system spells one file
// several ways ("NL.dbf", "nl.DBF").
#pragma once

#include <QString>

namespace platform {

// The path of an existing file spelled as on disk; the path as given when nothing matches.
QString resolveCaseInsensitive(const QString& path);
// A sibling of a table file with another extension (".dbt", ".mdx", ".cpg"), resolved likewise.
QString siblingFile(const QString& tablePath, const QString& extension);

}  // namespace platform
