// The note reports over the records data module: the note on taNLSeznam (live notes or the
// archive, as the list shows them), the items through qrNLPol, the parties on taAdresy and the
// texts of its LANG.dbf cursor.
#pragma once

#include "consignment/dmnl.h"
#include "consignment/notereportsource.h"

#include <functional>

namespace consignment {

class TNoteTablesSource : public TNoteReportSource {
public:
    // Whether UN number + suffix is hazardous to the environment: the owner answers from the
    // substance tables of the regulation year in use.
    using TEnvironmentTest = std::function<bool(const QString& un, const QString& nr)>;

    TNoteTablesSource(TdmNL& dm, TEnvironmentTest environmentTest);

    void RefreshTables() override { m_dm.RefreshTables(); }
    bool FindNote(const QString& id) override;
    platform::TQRDataSet& Note() override { return m_note; }
    void OpenItems(const QString& noteId) override;
    platform::TQRDataSet& Items() override { return m_items; }
    bool FindAddress(const QString& id) override;
    platform::TQRDataSet& Addresses() override { return m_addresses; }
    bool EnvironmentHazard(const QString& un, const QString& nr) override { return m_environmentTest(un, nr); }
    QString Text(const QString& key, const QString& section, const QString& language) override;

private:
    // A report's view of a data set: its cursor and the text of a field of the current row; a
    // field the table lacks reads as empty.
    class TRows : public platform::TQRDataSet {
    public:
        explicit TRows(platform::TDataSet& dataSet) : m_dataSet(dataSet) {}
        void First() override { m_dataSet.First(); }
        void Next() override { m_dataSet.Next(); }
        bool Eof() const override { return m_dataSet.Eof(); }
        QString FieldText(const QString& field) const override;

    private:
        platform::TDataSet& m_dataSet;
    };

    TdmNL& m_dm;
    TEnvironmentTest m_environmentTest;
    TRows m_note;
    TRows m_items;
    TRows m_addresses;
};

}  // namespace consignment
