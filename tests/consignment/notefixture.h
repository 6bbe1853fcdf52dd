// A consignment note held in memory, with the interface texts read from the LANG sources, for the
// note reports and the PDF route.
#pragma once

#include "consignment/notereportsource.h"
#include "platform/report/qrdocument.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <vector>

namespace notetest {

using Row = QMap<QString, QString>;

class RowsDataSet : public platform::TQRDataSet {
public:
    std::vector<Row> rows;
    void First() override { m_row = 0; }
    void Next() override { ++m_row; }
    bool Eof() const override { return m_row >= rows.size(); }
    QString FieldText(const QString& field) const override { return rows.at(m_row).value(field); }
    // Positions on the first row whose field holds the value.
    bool Find(const QString& field, const QString& value);

private:
    size_t m_row = 0;
};

class MemoryNoteSource : public consignment::TNoteReportSource {
public:
    MemoryNoteSource();

    RowsDataSet notes;
    std::vector<Row> allItems;  // of every note
    RowsDataSet addresses;
    QSet<QString> hazardous;    // UN numbers hazardous to the environment

    bool FindNote(const QString& id) override { return notes.Find(QStringLiteral("ID"), id); }
    platform::TQRDataSet& Note() override { return notes; }
    void OpenItems(const QString& noteId) override;
    platform::TQRDataSet& Items() override { return m_items; }
    bool FindAddress(const QString& id) override { return addresses.Find(QStringLiteral("ID"), id); }
    platform::TQRDataSet& Addresses() override { return addresses; }
    bool EnvironmentHazard(const QString& un, const QString&) override { return hazardous.contains(un); }
    QString Text(const QString& key, const QString& section, const QString& language) override;

private:
    RowsDataSet m_items;
    QHash<QString, QMap<QString, QString>> m_texts;  // section + "/" + key -> language -> text
};

// Note "2026/001": five parties with Czech names, carrier 2 missing, items UN 1203 and UN 1005 and
// a class 1 entry.
void addFixtureNote(MemoryNoteSource& source);
// The tunnel code as the tables store it, with its brackets.
Row item(const QString& note, int pol, const QString& un, const QString& name, const QString& cls,
         const QString& labels, const QString& group, const QString& code = QString(),
         const QString& tunnel = QStringLiteral("(D/E)"));

QStringList pageTexts(const platform::TQRPreparedDocument& doc, int page);
// Writes the first page as a picture into the folder of VELMAR_SCREENSHOT_DIR, when it is set.
void screenshot(const platform::TQRPreparedDocument& doc, const QString& name);

}  // namespace notetest
