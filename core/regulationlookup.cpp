/*
 * Reads single facts from reference tables through keyed look-ups and turns regulation codes into
 * text. Most look-ups go through gotoKey, which fills the key fields in the order given and needs
 * an exact match. The shown year and regime come from the run state, so results depend on Run()
 * being set up. Tank codes are split into five parts whose keys select lines of the language
 * table. Environment checks combine a chemical table, the R-phrase table, the IMDG table and
 * built-in UN lists.
 */
#include "core/regulationlookup.h"

#include "core/cipher.h"
#include "core/config.h"
#include "core/langtext.h"
#include "core/runstate.h"
#include "core/strutil.h"
#include "platform/db/ttable.h"

#include <algorithm>

namespace core {

using namespace Qt::Literals::StringLiterals;

namespace {

QString shownYear()
{
    // RegVersionIndex must be a valid index into RegVersions.
    return QString::number(RegVersions[Run().RegVersionIndex]);
}

template <size_t N>
bool listed(const std::array<QString, N>& list, const QString& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Assigns the key fields in order (name, value, name, value ...) and goes to that key exactly.
bool gotoKey(platform::TTable& table, std::initializer_list<std::pair<QString, QString>> key)
{
    table.SetKey();
    for (const auto& [field, value] : key)
        table.FieldByName(field)->SetAsString(value);
    return table.GotoKey();
}

QString text(platform::TTable& table, const QString& field)
{
    return table.FieldByName(field)->AsString();
}

}  // namespace

QString TankCodePart(const QString& code, int part, bool raw)
{
    // The "(+)" and "(M)" marks are noted and then removed before cutting, so they affect only
    // part 5. For "P22BN(M)", t is "P22BN" with n = 5, which gives "P", "22", "B", "N" and "M".
    const bool plus = code.contains(u"(+)"_s);
    const bool mark = code.contains(u"(M)"_s);
    QString t = code;
    t.remove(u"(+)"_s).remove(u"(M)"_s);
    const qsizetype n = t.size();
    QString value;
    switch (part) {
    case 1: value = t.left(1); break;
    case 2: value = n > 3 ? t.mid(1, n - 3) : QString(); break;
    case 3: value = n > 1 ? t.mid(n - 2, 1) : QString(); break;
    case 4: value = t.right(1); break;
    case 5: value = plus ? u"P"_s : mark ? u"M"_s : QString(); break;
    default: return {};
    }
    if (raw)
        return value;
    // Part 5 becomes "P5", "M5" or "5". Part 2 keeps "X" or "G" and otherwise becomes "N". The
    // other parts get "3" in front for codes starting with L or S (else "2") and the part number
    // after. So "L4BH" gives "3L1" for part 1 and "3N2" for part 2.
    if (part == 5)
        return value + u'5';
    if (part == 2 && value != u"X"_s && value != u"G"_s)
        value = u"N"_s;
    const bool liquidOrSolid = t.startsWith(u'L') || t.startsWith(u'S');
    return (liquidOrSolid ? u"3"_s : u"2"_s) + value + QString::number(part);
}

QString TankCodeText(platform::TTable& lang, const QString& code, const QString& languageColumn)
{
    QStringList lines;
    for (int part = 1; part <= 5; ++part) {
        QString line = StripTags(LangText(lang, u"STankCode"_s + TankCodePart(code, part, false),
                                          u"tanks-code-matter"_s, languageColumn));
        // The part-2 text has a "%s" that takes the raw middle part, such as "4" for "L4BH",
        // because its key no longer carries that value.
        if (part == 2)
            line.replace(u"%s"_s, TankCodePart(code, 2, true));
        lines << line;
    }
    return lines.join(u"\r\n"_s).trimmed();
}

TUNInfo GetSubstanceInfo(const QString& un, const QString& version, const QString& nameColumn, platform::TTable& adr,
                         const TCipherManager& cipher)
{
    adr.SetIndexName(u"CISLO"_s);
    adr.SetKey();
    adr.FieldByName(u"VERSION"_s)->SetAsString(version);
    adr.FieldByName(u"CISLO"_s)->SetAsString(un);
    // A nearest look-up may stop on another row. Both key values are checked afterwards, and an
    // empty table or a different row gives the empty info.
    adr.GotoNearest();
    if (adr.IsEmpty() || text(adr, u"VERSION"_s) != version || text(adr, u"CISLO"_s) != un)
        return {};
    // The name is passed through the cipher and trimmed; class, code, packing group and labels are
    // returned as stored.
    return {cipher.DecodeString(text(adr, nameColumn)).trimmed(), text(adr, u"P3A"_s), text(adr, u"P3B"_s),
            text(adr, u"P4"_s), text(adr, u"P5"_s)};
}

int TransportCategoryFactor(const QString& un, int category)
{
    static const QString tenfold = u" |0081|0082|0084|0241|0331|0332|0482|1005|1017|0081|"_s;
    switch (category) {
    case 0: return -1;
    // The number is wrapped in "|" before the search, so only a whole entry matches: "0081" is
    // found but "008" is not.
    case 1: return tenfold.contains(u'|' + un + u'|') ? 20 : 50;
    case 2: return 3;
    case 3: return 1;
    default: return 0;
    }
}

QString ProvisionText(const QString& id, bool heading, platform::TTable& zu, bool useLinks,
                      const QStringList& linkNames)
{
    // The provision key is the year plus the regime's letter. The LINK follow-up below looks up
    // with the year alone.
    const QString version = shownYear() + RegulationSetLetters[Run().RegulationSetIndex];
    const QString key = id.toUpper();
    if (!gotoKey(zu, {{u"VERSION"_s, version}, {u"ID"_s, key}}))
        return {};
    const QString language = LanguageCodes[Run().LanguageIndex];
    QString out = heading ? u"<strong>"_s + key + u"</strong><br>"_s : QString();
    if (useLinks) {
        // Walks the provision's consecutive rows, starting from the first one found, and takes the
        // text of the first row whose LINK is in linkNames. When none matches, only the heading is
        // returned inside "<p>".
        for (; !zu.Eof() && text(zu, u"VERSION"_s) == version && text(zu, u"ID"_s) == key; zu.Next())
            if (IndexOfStr(linkNames, text(zu, u"LINK"_s), false) >= 0) {
                out += text(zu, language);
                break;
            }
    } else if (const QString link = text(zu, u"LINK"_s); !link.isEmpty()) {
        if (gotoKey(zu, {{u"VERSION"_s, shownYear()}, {u"ID"_s, link}}))
            out += text(zu, language);
    } else {
        out += text(zu, language);
    }
    return u"<p>"_s + out + u"</p>"_s;
}

int IndexOfExceptedQuantityCode(const QString& code)
{
    const auto it = std::find(ExceptedQuantityCodes.begin(), ExceptedQuantityCodes.end(), code);
    // An unknown code maps to 0, so the caller cannot tell it apart from the first code.
    return it == ExceptedQuantityCodes.end() ? 0 : int(it - ExceptedQuantityCodes.begin());
}

TExceptedLimits ExceptedQuantityLimits(const QString& code)
{
    const TExceptedQuantity& q = ExceptedQuantityAmounts[size_t(IndexOfExceptedQuantityCode(code))];
    return {q.inner, q.outer};
}

bool HasCommonItem(const QStringList& a, const QStringList& b)
{
    // False when either list is empty.
    return std::any_of(a.begin(), a.end(), [&](const QString& item) { return b.contains(item); });
}

QString FieldByVersionId(platform::TTable& table, const QString& id, const QString& fieldName, const QString& version)
{
    return gotoKey(table, {{u"VERSION"_s, version}, {u"ID"_s, id}}) ? text(table, fieldName) : QString();
}

QString LookupStatementText(platform::TTable& lookup, const QString& version, const QString& name,
                            const QString& group, const QString& language)
{
    const bool found =
        gotoKey(lookup, {{u"VERSION"_s, version}, {u"NAME"_s, name}, {u"GROUP"_s, group}, {u"LANG"_s, language}});
    return found ? text(lookup, u"TEXT"_s) : QString();
}

QString FormatClassCodeLine(platform::TTable& p3b, const QString& substanceClass, const QString& code,
                            const QString& languageColumn, const QString& version, bool bold)
{
    // The table carries only some of the interface languages; the others find no text.
    if (!p3b.FindField(languageColumn))
        return {};
    if (!gotoKey(p3b, {{u"VERSION"_s, version}, {u"TRIDA"_s, substanceClass}, {u"TYP"_s, code}}))
        return {};
    const QString shown = bold ? u"<b>"_s + code + u"</b>"_s : code;
    return shown + u" - "_s + text(p3b, languageColumn);
}

bool HasEnvironmentPhrase(const QString& rPhrases)
{
    // Lists come "+"-wrapped or "-"-separated (vety.dbf); both must find phrase 50 in "10-23-50".
    const QString wrapped = u'+' + QString(rPhrases).replace(u'-', u"++"_s) + u'+';
    return wrapped.contains(u"+50+"_s) || wrapped.contains(u"+50/53+"_s) || wrapped.contains(u"+51/53+"_s);
}

bool IsMarinePollutant(const QString& imdgP4)
{
    // "SP" also contains "P", so a value holding "SP" is rejected even when it holds another "P".
    return imdgP4.contains(u'P') && !imdgP4.contains(u"SP"_s);
}

bool CheckEnvironmentHazard(platform::TTable& chem, platform::TTable& vety, platform::TTable& imdg, const QString& un,
                            const QString& nr, const QString& keyField, bool& environment)
{
    chem.SetKey();
    // VERSION is set only where the table has it, so versioned and unversioned chemical tables
    // share this code.
    if (chem.FindField(u"VERSION"_s))
        chem.FieldByName(u"VERSION"_s)->SetAsString(shownYear());
    chem.FieldByName(keyField)->SetAsString(un);
    chem.FieldByName(u"NR"_s)->SetAsString(nr);
    if (!chem.GotoKey())
        return false;
    // Only the first four words of CHEM are searched for the mark "N".
    const QStringList words = text(chem, u"CHEM"_s).split(u' ', Qt::SkipEmptyParts).mid(0, 4);
    environment = words.contains(u"N"_s);
    const QString rPhrases =
        gotoKey(vety, {{u"VERSION"_s, shownYear()}, {u"CISLO"_s, un}}) ? text(vety, u"RVETY"_s) : QString();
    environment = environment || HasEnvironmentPhrase(rPhrases) || listed(EnvironmentHazardUN, un);
    const QString wgk = text(chem, u"WGK"_s);
    // A WGK other than empty or "0" decides at once. environment is already set by then, and the
    // IMDG table is not consulted.
    if (!wgk.isEmpty() && wgk != u"0"_s)
        return true;
    const bool result = listed(WaterHazardUN, un) || environment;
    // The IMDG key uses the value read back from the chem row.
    if (!gotoKey(imdg, {{u"VERSION"_s, shownYear()}, {u"CISLO"_s, text(chem, keyField)}}))
        return result;
    return result || IsMarinePollutant(text(imdg, u"P4"_s));
}

}  // namespace core
