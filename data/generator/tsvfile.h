// The readable sources of the sample database: UTF-8 tab-separated files with a header row,
// "\t", "\n" and "\\" escapes in the cells.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace sampledata {

// A source that cannot be read as it should; the message names the file and the line.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit SourceError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct TsvFile {
    QString path;
    QStringList header;
    std::vector<QStringList> rows;  // unescaped cells, as many as the header has
    std::vector<int> lines;         // line number of each row in the file

    int column(const QString& name) const { return header.indexOf(name); }
};

// Reads a whole file; a row with another cell count than the header, or a bad escape, is an error.
TsvFile readTsv(const QString& path);
QString unescapeTsvCell(const QString& cell);

}  // namespace sampledata
