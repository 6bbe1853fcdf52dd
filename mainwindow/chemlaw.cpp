/*
 * Derives the hazard symbols implied by R-phrase lists, maps symbols to LANG keys and picture
 * files, and handles the star note marks of hazard statements. PhraseSymbols drives the symbol
 * logic: it looks up each phrase in PhraseLists, then four times lets LeadingSymbol pick the
 * strongest remaining slot and DropSupersededSymbols clear it together with the symbols it
 * outranks. Note marks appear as "(~*~)" tokens or, after NoteMarksToStars, as trailing stars, and
 * StripNoteMarks removes both forms. The remaining functions read texts from LANG or the lookup
 * table.
 */
#include "mainwindow/chemlaw.h"

#include "core/langtext.h"
#include "core/regulationlookup.h"

namespace mainwindow {

using namespace Qt::Literals::StringLiterals;

namespace {

// Wrapping every phrase in "+" makes a contains search exact. "+1+" does not match inside "+11+",
// and "+20+" does not match "+20/21+".
struct TPhraseList {
    const char* phrases;  // "+"-wrapped
    const char* symbol;
};

// A later list wins over an earlier one (phrase 4 is both E and O).
const TPhraseList PhraseLists[] = {
    {"+1+2+3+4+", "E"},
    {"+7+8+9+4+", "O"},
    {"+11+14+14/15+15+15/29+17+", "F"},
    {"+12+", "F+"},
    {"+20+20/21+20/21/22+20/22+21+21/22+22+40+40/20+40/21+40/22+40/20/21+40/20/22+40/21/22+42+48/20+48/21+48/22+"
     "48/20/21+48/20/22+48/21/22+48/20/21/22+62+63+65+",
     "Xn"},
    {"+23+23/24+23/24/25+33+23/25+24+24/25+25+39/23+39/24+39/23/24+39/23/25+39/24/25+39/23/24/25+45+46+48/23+"
     "48/23/24+48/23/25+48/24/25+48/23/24/25+48/24+48/25+49+60+61+",
     "T"},
    {"+26+26/27+26/27/28+26/28+27+27/28+28+39/26+39/27+39/28+39/26/27+39/26/28+39/27/28+39/26/27/28+", "T+"},
    {"+34+35+", "C"},
    {"+36+36/37+36/38+36/37/38+37+37/38+38+41+43+", "Xi"},
    {"+50+50/53+51+51/53+52+52/53+53+58+59+", "N"},
};

// Comparison is exact and case-sensitive; an empty value matches no member.
bool oneOf(const QString& value, std::initializer_list<const char16_t*> set)
{
    for (const char16_t* s : set)
        if (value == QStringView(s))
            return true;
    return false;
}

// NoteMarks and NoteStars run in parallel, so index i pairs a mark with its star count. Both
// conversions and StatementNotes depend on this order.
const char16_t* const NoteMarks[] = {u"(~*~)", u"(~**~)", u"(~***~)", u"(~****~)"};
const char16_t* const NoteStars[] = {u"*", u"**", u"***", u"****"};

// Symbol to the name in its LANG keys.
QString symbolKeyName(const QString& symbol)
{
    // LANG keys spell the plus out. Any symbol not listed gives an empty name, which the key
    // functions turn into an empty key.
    if (symbol == u"F+"_s)
        return u"FPlus"_s;
    if (symbol == u"T+"_s)
        return u"TPlus"_s;
    return oneOf(symbol, {u"F", u"E", u"O", u"T", u"C", u"Xn", u"Xi", u"N"}) ? symbol : QString();
}

}  // namespace

// The loop never stops early, so the last list containing the phrase decides the symbol. A phrase
// found in no list gives an empty symbol.
QString PhraseSymbol(const QString& wrappedPhrase)
{
    QString symbol;
    for (const TPhraseList& list : PhraseLists)
        if (QString::fromLatin1(list.phrases).contains(wrappedPhrase))
            symbol = QString::fromLatin1(list.symbol);
    return symbol;
}

// The first non-empty slot becomes current. A later slot replaces it only when it outranks it: T
// and T+ over C, Xn and Xi; C over Xn and Xi; E over F, F+ and O. Example: {Xn, C, T} ends at T.
// With {N, T}, N stays, because no rule lets T replace N.
QString LeadingSymbol(const TPhraseSlots& places)
{
    QString current;
    for (const QString& slot : places) {
        if (oneOf(current, {u"C", u"Xn", u"Xi"}) && slot == u"T"_s)
            current = slot;
        if (oneOf(current, {u"C", u"Xn", u"Xi"}) && slot == u"T+"_s)
            current = slot;
        if (oneOf(current, {u"Xn", u"Xi"}) && slot == u"C"_s)
            current = slot;
        if (oneOf(current, {u"F", u"F+", u"O"}) && slot == u"E"_s)
            current = slot;
        if (current.isEmpty() && !slot.isEmpty())
            current = slot;
    }
    return current;
}

void DropSupersededSymbols(const QString& symbol, TPhraseSlots& places)
{
    for (QString& slot : places) {
        // Clearing the chosen symbol itself keeps the next LeadingSymbol call from returning it
        // again.
        const bool superseded = slot == symbol ||
                                (oneOf(symbol, {u"T", u"T+"}) && oneOf(slot, {u"C", u"Xn", u"Xi"})) ||
                                (symbol == u"C"_s && oneOf(slot, {u"Xn", u"Xi"})) ||
                                (symbol == u"E"_s && oneOf(slot, {u"F", u"F+", u"O"}));
        if (superseded)
            slot.clear();
    }
}

// At most ten items are read, and each is wrapped before lookup. Example: "11-23/25" fills F and
// T. The first round returns F, because no rule lets T replace F. The second round returns T, and
// the last two rounds return empty.
std::array<QString, 4> PhraseSymbols(const QString& rPhrases)
{
    TPhraseSlots places;
    const QStringList items = rPhrases.split(u'-');
    for (int k = 0; k < int(places.size()) && k < items.size(); ++k)
        places[size_t(k)] = PhraseSymbol(u'+' + items.at(k) + u'+');
    std::array<QString, 4> symbols;
    for (QString& symbol : symbols) {
        symbol = LeadingSymbol(places);
        DropSupersededSymbols(symbol, places);
    }
    return symbols;
}

QString ChemSymbolCaptionKey(const QString& symbol)
{
    const QString name = symbolKeyName(symbol);
    return name.isEmpty() ? QString() : u"SChem"_s + name + u"Label"_s;
}

QString ChemSymbolHintKey(const QString& symbol)
{
    const QString name = symbolKeyName(symbol);
    return name.isEmpty() ? QString() : u"SChem"_s + name;
}

// Symbols 0 to 3 are water-hazard classes. Other symbols use the drawing named "Z" plus the first
// letter, except for yearIndex 3. For that index, a second character of + or i adds "i", n adds
// "n", and the 2009 set is used. Example: "Xn" gives "ZXn2009" at index 3 and "ZX" otherwise.
TChemPicture ChemSymbolPicture(const QString& symbol, int yearIndex)
{
    if (symbol.isEmpty() || symbol == u"-"_s)
        return {};
    if (oneOf(symbol, {u"0", u"1", u"2", u"3"}))
        return {u"ZWGK"_s, false, true};
    QString name = u"Z"_s + symbol.at(0);
    if (yearIndex != 3)
        return {name, false, false};
    const QChar second = symbol.size() > 1 ? symbol.at(1) : QChar();
    if (second == u'+' || second == u'i')
        name += u'i';
    else if (second == u'n')
        name += u'n';
    return {name + u"2009"_s, true, false};
}

QString ChemPictureFile(const TChemPicture& picture)
{
    if (picture.name.isEmpty())
        return {};
    if (picture.waterHazard)
        return u"z77.gif"_s;
    // The 2009 files drop the leading Z ("ZXn2009" becomes "xn2009.gif"); drawings keep it ("ZX"
    // becomes "zx.gif").
    return (picture.gif ? picture.name.mid(1) : picture.name).toLower() + u".gif"_s;
}

QString StripNoteMarks(const QString& text)
{
    QString out = text;
    for (const char16_t* mark : NoteMarks)
        out.remove(QString::fromUtf16(mark));
    // Stars are removed longest first. Removing " *" first would leave "***" behind from " ****".
    for (const char16_t* stars : {u" ****", u" ***", u" **", u" *"})
        out.remove(QString::fromUtf16(stars));
    return out;
}

QString NoteMarksToStars(const QString& text)
{
    QString out = text;
    for (int i = 0; i < 4; ++i)
        out.replace(QString::fromUtf16(NoteMarks[i]), u' ' + QString::fromUtf16(NoteStars[i]));
    return out;
}

QString JoinNoteMarks(const QString& text)
{
    QString out = text;
    for (const char16_t* mark : NoteMarks)
        out.replace(u' ' + QString::fromUtf16(mark), QString::fromUtf16(mark));
    return out;
}

// Each line has the form class;statement, with note marks allowed on the statement. Example: the
// line "Acute Tox. 4;H302(~*~)" with code "H302" gives "Acute Tox. 4". A line without ";" has an
// empty statement and can only match an empty code.
QString ClassOfStatement(const QString& code, const QString& classes)
{
    // Lines end in CR LF as the data was made, or in LF alone as some rows hold them.
    const QStringList lines = QString(classes).replace(u"\r\n"_s, u"\\"_s).replace(u'\n', u'\\').split(u'\\');
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(u';');
        if (StripNoteMarks(fields.value(1)).trimmed() == code)
            return fields.first().trimmed();
    }
    return {};
}

QString StatementNotes(platform::TTable& lang, const QString& text, const QString& languageColumn)
{
    QStringList notes;
    // Notes follow mark order, not their order in the text. The star string itself is the POZN
    // key.
    for (int i = 0; i < 4; ++i)
        if (text.contains(QString::fromUtf16(NoteMarks[i])))
            notes << core::LangText(lang, QString::fromUtf16(NoteStars[i]), u"POZN"_s, languageColumn, u"<br>"_s)
                         .trimmed();
    return notes.join(u"\r\n\r\n"_s);
}

QString DistancePictureSuffix(int languageIndex)
{
    static const QString suffixes[] = {QString(), u"_en"_s, u"_de"_s, QString(), u"_sk"_s, u"_pl"_s};
    // Indexes 0 and 3, and any index outside 0 to 5, give no suffix.
    return languageIndex >= 0 && languageIndex < 6 ? suffixes[languageIndex] : QString();
}

QString PhraseHint(platform::TTable& lookup, const QString& version, const QString& list, const QString& prefix,
                   const QString& language)
{
    QStringList lines;
    for (const QString& raw : list.split(u'-')) {
        // Parentheses are removed both for the lookup and from the item shown after the text.
        // Items without a text add no line.
        const QString item = QString(raw).remove(u'(').remove(u')');
        const QString text = core::LookupStatementText(lookup, version, prefix + item, u"RS"_s, language);
        if (!text.isEmpty())
            lines << text + u" ("_s + item + u')';
    }
    return lines.join(u"\r\n"_s);
}

}  // namespace mainwindow
