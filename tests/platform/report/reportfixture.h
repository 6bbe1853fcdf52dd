// A test report that uses every band and component kind, over a small in-memory data set.
#pragma once

#include "platform/report/quickrep.h"

#include <QMap>
#include <memory>
#include <vector>

namespace reporttest {

class RowsDataSet : public platform::TQRDataSet {
public:
    std::vector<QMap<QString, QString>> rows;
    void First() override { m_row = 0; }
    void Next() override { ++m_row; }
    bool Eof() const override { return m_row >= rows.size(); }
    QString FieldText(const QString& field) const override { return rows.at(m_row).value(field); }

private:
    size_t m_row = 0;
};

struct Fixture {
    RowsDataSet data;
    std::unique_ptr<platform::TQuickRep> report;
    platform::TQRMemo* remarks = nullptr;
    platform::TQRLabel* footer = nullptr;
    int startPages = 0;
    int endPages = 0;
    int afterPrints = 0;
};

// rows: detail rows, each named "Položka n" with group "A" for the first half, "B" for the rest.
std::unique_ptr<Fixture> makeFixture(int rows);
QByteArray smallJpeg();
// Every text command of the page, in order.
QStringList pageTexts(const platform::TQRPreparedDocument& doc, int page);
QStringList allTexts(const platform::TQRPreparedDocument& doc);

}  // namespace reporttest
