/*
 * Serves the note reports from the records data module. Notes are found by key on taNLSeznam,
 * items come from a query on qrNLPol ordered by POL, and parties are found by key on taAdresy.
 * Each find moves the cursor that the matching TRows view reads, so FindNote, OpenItems or
 * FindAddress must come before reading Note(), Items() or Addresses().
 */
#include "consignment/notetablesource.h"

#include "core/langtext.h"
#include "platform/db/tfield.h"

namespace consignment {

TNoteTablesSource::TNoteTablesSource(TdmNL& dm, TEnvironmentTest environmentTest)
    : m_dm(dm), m_environmentTest(std::move(environmentTest)), m_note(dm.taNLSeznam), m_items(dm.qrNLPol),
      m_addresses(dm.taAdresy)
{
}

QString TNoteTablesSource::TRows::FieldText(const QString& field) const
{
    // A field the data set lacks gives an empty string, so a report can ask for any column without
    // checking first.
    const platform::TField* f = m_dataSet.FindField(field);
    return f ? f->AsString() : QString();
}

bool TNoteTablesSource::FindNote(const QString& id)
{
    platform::TTable& notes = m_dm.taNLSeznam;
    notes.SetIndexName(QStringLiteral("ID"));
    notes.SetKey();
    notes.FieldByName(QStringLiteral("ID"))->SetAsString(id);
    return notes.GotoKey();
}

void TNoteTablesSource::OpenItems(const QString& noteId)
{
    platform::TQuery& items = m_dm.qrNLPol;
    items.SetSQL(QStringLiteral("select * from nl_pol where ID=:id order by POL"));
    items.ParamByName(QStringLiteral("id")).SetAsString(noteId);
    items.Open();
}

bool TNoteTablesSource::FindAddress(const QString& id)
{
    // An id that is not an integer, such as "" or "12a", returns false before the table's cursor
    // or index is touched.
    bool number = false;
    id.toInt(&number);
    if (!number)
        return false;
    platform::TTable& addresses = m_dm.taAdresy;
    addresses.SetIndexName(QStringLiteral("ID"));
    addresses.SetKey();
    addresses.FieldByName(QStringLiteral("ID"))->SetAsString(id);
    return addresses.GotoKey();
}

QString TNoteTablesSource::Text(const QString& key, const QString& section, const QString& language)
{
    // Lines of a multi-line text are joined with CR LF.
    return core::LangText(m_dm.taLang, key, section, language, QStringLiteral("\r\n"));
}

}  // namespace consignment
