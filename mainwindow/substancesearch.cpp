/*
 * Finds entries in the taAdr cursor, moves the cursor to them and encodes the entries of the
 * result list. setContext must run before a search or a goto, because keys use m_year and the
 * names shown depend on the regime and the languages. Search suspends scroll notifications and
 * runs the number search or the name search; when nothing is found it returns the cursor to the
 * previous entry. The goto methods seek the exact key VERSION, CISLO, NR. Entry codes pack CISLO
 * and NR into one int, which is stored as item data and decoded back into a key.
 */
#include "mainwindow/substancesearch.h"

#include "core/cipher.h"
#include "core/strutil.h"
#include "platform/db/ttable.h"

#include <QCoreApplication>

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

int EntryCode(const QString& cislo, const QString& nr)
{
    // NR is shifted by one so that an empty NR (0) differs from NR "0" (1): "1203" with "" gives
    // 1203000, and "1203" with "2" gives 1203003.
    const int suffix = nr.trimmed().isEmpty() ? 0 : core::ParseInt(nr) + 1;
    return core::ParseInt(cislo) * 1000 + suffix;
}

TSubstanceKey DecodeEntryCode(int code)
{
    // 1203003 gives "1203" and "2"; 42000 gives "0042" and an empty NR, because the number is
    // padded to four digits.
    const int suffix = code % 1000;
    return {QString::number(code / 1000).rightJustified(4, u'0'),
            suffix == 0 ? QString() : QString::number(suffix - 1)};
}

QString ResultEntryText(const QString& p3a, const QString& p3b, const QString& p4, const QString& cislo,
                        const QString& name)
{
    return QStringList{core::PadLeft(p3a, 3, u' '), core::PadLeft(p3b, 4, u' '), core::PadLeft(p4, 3, u' '),
                       core::PadLeft(cislo, 4, u' '), name}
        .join(u'|');
}

TSearchMode CorrectSearchMode(TSearchMode mode, const QString& text)
{
    if (text.isEmpty())
        return mode;
    // Characters above ':' include the letters, while the digits lie below it, so "ACETONE" typed
    // in number mode becomes a name search.
    if (mode == TSearchMode::ByNumber && text.at(0).unicode() > u':')
        return TSearchMode::ByName;
    const QString head = text.left(4);
    // Four leading digits switch a name search to number mode: "1203 petrol" searches by number.
    if (mode != TSearchMode::ByNumber && head.size() == 4 &&
        std::all_of(head.begin(), head.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return TSearchMode::ByNumber;
    return mode;
}

QString FoldForSearch(const QString& text)
{
    return core::StripDiacritics(text).toUpper();
}

TScrollSuspension::TScrollSuspension(platform::TDataSet& dataSet)
    : m_dataSet(dataSet), m_afterScroll(std::move(dataSet.AfterScroll))
{
    m_dataSet.AfterScroll = nullptr;
    m_dataSet.DisableControls();
}

TScrollSuspension::~TScrollSuspension()
{
    m_dataSet.EnableControls();
    m_dataSet.AfterScroll = std::move(m_afterScroll);
}

TSubstanceSearch::TSubstanceSearch(platform::TTable& adr, platform::TTable& synonyms, const core::TCipherManager& cipher)
    : m_adr(adr), m_synonyms(synonyms), m_cipher(cipher)
{
}

void TSubstanceSearch::setContext(const QString& year, int regime, const QString& nameLanguage,
                                  const QString& uiLanguage)
{
    m_year = year;
    m_regime = regime;
    m_nameLanguage = nameLanguage;
    m_uiLanguage = uiLanguage;
}

QString TSubstanceSearch::decoded(const QString& column) const
{
    return m_cipher.DecodeString(m_adr.FieldByName(column)->AsString()).trimmed();
}

QString TSubstanceSearch::ShownName() const
{
    // Regime 1 shows the RID column; when that is empty, the interface-language column is used
    // instead.
    const QString column = m_regime == 1 ? u"RID"_s : m_nameLanguage;
    const QString name = decoded(column);
    return name.isEmpty() && column == u"RID"_s ? decoded(m_uiLanguage) : name;
}

QString TSubstanceSearch::CurrentKey() const
{
    // GotoKey splits this at character 4, so it relies on CISLO having four characters.
    return m_adr.FieldByName(u"CISLO"_s)->AsString() + m_adr.FieldByName(u"NR"_s)->AsString();
}

TResultEntry TSubstanceSearch::currentEntry(const QString& name) const
{
    const auto field = [this](const char* column) { return m_adr.FieldByName(QLatin1String(column))->AsString(); };
    return {ResultEntryText(field("P3A"), field("P3B"), field("P4"), field("CISLO"), name),
            EntryCode(field("CISLO"), field("NR"))};
}

bool TSubstanceSearch::skippedInRegime() const
{
    // Regime 1 hides ADRONLY rows and regime 0 hides RIDONLY rows; any other regime hides nothing.
    if (m_regime == 1)
        return m_adr.FieldByName(u"ADRONLY"_s)->AsBoolean();
    if (m_regime == 0)
        return m_adr.FieldByName(u"RIDONLY"_s)->AsBoolean();
    return false;
}

void TSubstanceSearch::gotoNearest(const TSubstanceKey& key)
{
    m_adr.SetKey();
    m_adr.FieldByName(u"VERSION"_s)->SetAsString(m_year);
    m_adr.FieldByName(u"CISLO"_s)->SetAsString(key.cislo);
    m_adr.FieldByName(u"NR"_s)->SetAsString(key.nr);
    // Lands on the first row at or after the key, unlike the exact GotoKey below.
    m_adr.GotoNearest();
}

bool TSubstanceSearch::GotoSubstance(const TSubstanceKey& key)
{
    m_adr.SetKey();
    m_adr.FieldByName(u"VERSION"_s)->SetAsString(m_year);
    m_adr.FieldByName(u"CISLO"_s)->SetAsString(key.cislo);
    m_adr.FieldByName(u"NR"_s)->SetAsString(key.nr);
    return m_adr.GotoKey();
}

bool TSubstanceSearch::GotoKey(const QString& key)
{
    return GotoSubstance({key.left(4), key.mid(4, 2)});
}

bool TSubstanceSearch::GotoMessageSubstance(int un, int nr)
{
    // 33 becomes "0033" to match the stored CISLO.
    const QString cislo = QString::number(un).rightJustified(4, u'0');
    if (GotoSubstance({cislo, nr < 0 ? QString() : QString::number(nr)}))
        return true;
    // When the given NR is missing, the first of empty, "0", "1", "2" or "3" that exists is taken.
    for (const QString& fallback : {QString(), u"0"_s, u"1"_s, u"2"_s, u"3"_s})
        if (GotoSubstance({cislo, fallback}))
            return true;
    return false;
}

TSearchOutcome TSubstanceSearch::Search(TSearchMode mode, const QString& text, int startCode)
{
    // Read before the suspension starts, so that a failed search can return here.
    const TSubstanceKey previous{m_adr.FieldByName(u"CISLO"_s)->AsString(), m_adr.FieldByName(u"NR"_s)->AsString()};
    TSearchOutcome outcome;
    {
        TScrollSuspension suspension(m_adr);
        outcome = mode == TSearchMode::ByNumber ? searchByNumber(text)
                                                : searchByName(text, startCode, mode == TSearchMode::ByNameAndSynonyms);
        // The return happens inside the suspension, so it fires no scroll notification.
        if (!outcome.found)
            gotoNearest(previous);
    }
    return outcome;
}

TSearchOutcome TSubstanceSearch::searchByNumber(const QString& text)
{
    TSearchOutcome outcome;
    gotoNearest({text, QString()});
    // The text must equal the stored CISLO exactly, and the nearest row must not be past the end.
    outcome.found = !m_adr.Eof() && m_adr.FieldByName(u"CISLO"_s)->AsString() == text;
    if (!outcome.found)
        return outcome;
    const QString first = CurrentKey();
    int counted = 0;
    // counted includes rows the regime hides, so dropDown depends on all rows of the number.
    for (; !m_adr.Eof() && m_adr.FieldByName(u"CISLO"_s)->AsString() == text; m_adr.Next()) {
        ++counted;
        if (!skippedInRegime())
            outcome.entries.append(currentEntry(ShownName()));
    }
    // The first entry of the number is shown even when the regime hides it from the list.
    GotoKey(first);
    outcome.dropDown = counted > 1;
    return outcome;
}

bool TSubstanceSearch::synonymMatches(const QString& folded)
{
    const QString version = m_adr.FieldByName(u"VERSION"_s)->AsString();
    const QString cislo = m_adr.FieldByName(u"CISLO"_s)->AsString();
    m_synonyms.SetKey();
    m_synonyms.FieldByName(u"VERSION"_s)->SetAsString(version);
    m_synonyms.FieldByName(u"ID"_s)->SetAsString(cislo);
    m_synonyms.GotoNearest();
    // Scans the synonym rows of the same VERSION and ID; the first one containing the folded text
    // ends the search.
    for (; !m_synonyms.Eof() && m_synonyms.FieldByName(u"VERSION"_s)->AsString() == version &&
           m_synonyms.FieldByName(u"ID"_s)->AsString() == cislo;
         m_synonyms.Next()) {
        const QString synonym = m_cipher.DecodeString(m_synonyms.FieldByName(u"SYNONYMA"_s)->AsString());
        if (FoldForSearch(synonym).contains(folded))
            return true;
    }
    return false;
}

TSearchOutcome TSubstanceSearch::searchByName(const QString& text, int startCode, bool synonyms)
{
    TSearchOutcome outcome;
    outcome.dropDown = true;
    const QString folded = FoldForSearch(text);
    // Only the upper bound handed to onProgress.
    const int maximum = synonyms ? m_adr.RecordCount() - 1 : m_adr.RecordCount() / 2;
    int position = startCode;
    // startCode 1 decodes to "0000" with NR "0", which starts the scan from the beginning.
    gotoNearest(DecodeEntryCode(startCode));
    QString firstFound;
    for (; !m_adr.Eof(); m_adr.Next()) {
        // When onProgress asks to stop, the matches found so far are still returned.
        if (onProgress && onProgress(position++, maximum))
            break;
        if (skippedInRegime())
            continue;
        const QString name = ShownName();
        if (FoldForSearch(name).contains(folded) || (synonyms && synonymMatches(folded))) {
            outcome.entries.append(currentEntry(name));
            if (firstFound.isEmpty())
                firstFound = CurrentKey();
        }
    }
    outcome.found = !outcome.entries.isEmpty();
    // The cursor is left on the first match.
    if (outcome.found)
        GotoKey(firstFound);
    return outcome;
}

}  // namespace mainwindow
