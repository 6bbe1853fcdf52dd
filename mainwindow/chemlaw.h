// The chemical-law data of the substance page: the symbols that the R phrases imply, the pictures
// and texts of the chemical symbols, the hazard-statement notes, and the safe-distance picture.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace platform {
class TTable;
}

namespace mainwindow {

// Ten phrase-symbol slots, one per R phrase (slots are used from index 0).
using TPhraseSlots = std::array<QString, 10>;

// The symbol an R phrase ("+" + number + "+") implies; a later list of the table wins.
QString PhraseSymbol(const QString& wrappedPhrase);
// The strongest symbol of the slots.
QString LeadingSymbol(const TPhraseSlots& places);
// Empties the slots of the symbol and of the symbols it supersedes.
void DropSupersededSymbols(const QString& symbol, TPhraseSlots& places);
// The four symbols implied by a "-"-separated R-phrase list, strongest first.
std::array<QString, 4> PhraseSymbols(const QString& rPhrases);

// LANG keys (section incode) of a chemical symbol's caption and hint; empty for other values.
QString ChemSymbolCaptionKey(const QString& symbol);
QString ChemSymbolHintKey(const QString& symbol);

struct TChemPicture {
    QString name;     // resource name, empty for no picture
    bool gif = false; // the 2009 GIF set; else the symbol drawing
    bool waterHazard = false;
    bool operator==(const TChemPicture&) const = default;
};
TChemPicture ChemSymbolPicture(const QString& symbol, int yearIndex);
// The file below images/ that holds the picture: the 2009 set under the symbol's name (xn2009.gif),
// the water-hazard symbol as the mark of the label row, the drawings under the name (zx.gif).
QString ChemPictureFile(const TChemPicture& picture);

// Statement note marks "(~*~)" ... "(~****~)".
QString StripNoteMarks(const QString& text);
QString NoteMarksToStars(const QString& text);
QString JoinNoteMarks(const QString& text);
// The class (first ";"-field) of the first line of `classes` whose statement is `code`.
QString ClassOfStatement(const QString& code, const QString& classes);
// The notes of the marks present, from section POZN.
QString StatementNotes(platform::TTable& lang, const QString& text, const QString& languageColumn);

// Suffix of the distance picture per interface language index: bv3 + suffix + .gif.
QString DistancePictureSuffix(int languageIndex);

// Texts of the R or S phrases of a "-"-separated list, one line each: text + " (" + item + ")".
QString PhraseHint(platform::TTable& lookup, const QString& version, const QString& list, const QString& prefix,
                   const QString& language);

}  // namespace mainwindow
