// What the consignment-note reports read: the note row, its items and the address book, each
// positioned by key; the environmental test of an entry; the interface texts. The records data
// module answers in the program, a set of rows in memory in the tests.
#pragma once

#include "platform/report/qrcomponents.h"

#include <QString>

namespace consignment {

class TNoteReportSource {
public:
    virtual ~TNoteReportSource() = default;

    // Brings the note tables up to what other windows wrote.
    virtual void RefreshTables() {}
    // Positions Note() on the note with that number; false when there is none.
    virtual bool FindNote(const QString& id) = 0;
    virtual platform::TQRDataSet& Note() = 0;
    // Opens Items() on the items of the note, in item-number order. The number is a value, never
    // part of a statement's text.
    virtual void OpenItems(const QString& noteId) = 0;
    virtual platform::TQRDataSet& Items() = 0;
    // Positions Addresses() on the address with that number; false when there is none.
    virtual bool FindAddress(const QString& id) = 0;
    virtual platform::TQRDataSet& Addresses() = 0;
    // Whether the entry UN number + suffix counts as hazardous to the environment.
    virtual bool EnvironmentHazard(const QString& un, const QString& nr) = 0;
    // LANG text of the key in the section, in the language, line-break markers as CR LF.
    virtual QString Text(const QString& key, const QString& section, const QString& language) = 0;
};

// The parts of a party of a note, read from the address book.
struct TParty {
    QString name, street, town, postcode, phone, fax, companyNumber, taxNumber;
};

// The address of that number; all parts empty when the address book has none.
TParty FindParty(TNoteReportSource& source, const QString& addressId);
// A field of the note row; empty when the note was not found.
QString NoteField(TNoteReportSource& source, bool noteFound, const QString& field);
// The UN numbers whose entries never add the environmental remark: the remark is part of their name.
bool EnvironmentRemarkApplies(TNoteReportSource& source, const QString& un, const QString& nr);
// Position of an additional entry: the leading digits of TEXT_NAD, 0 when there are none.
int EntryPosition(const QString& textNad);

}  // namespace consignment
