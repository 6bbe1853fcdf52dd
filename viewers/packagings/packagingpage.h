// The page of one packaging code: every part of the code and of its marking example explained in
// the texts of LANG section "obaly", followed by the regulation paragraph that deals with the code.
// Pure text work; the form reads the row, the texts and the chapter.
#pragma once

#include <QString>

#include <functional>

namespace packagings {

// The columns of a row of obaly.DBF that the page reads.
struct TPackagingRow {
    QString ID;
    QString TYPE;   // "O" packagings, "I" IBCs, "V" large packagings, "P" a kind with texts of its own
    QString DESC1;  // first line of the marking example, parts separated by "/"
    QString DESC2;  // second line
    QString ODKAZ;  // the regulation paragraph of the code
};

// The text of a key of section "obaly" in the page's language; empty when there is none.
using TObalyText = std::function<QString(const QString& key)>;

// The explanation lines, each ending with "<br />".
QString PackagingExplanation(const TPackagingRow& row, const TObalyText& text);

// The chapter text between the paragraph's start and end markers; empty when either is missing.
QString RegulationExtract(const QString& chapter, const QString& paragraph);

struct TPackagingPage {
    QString description;  // the marking example and its explanation: the print sheet's second part
    QString page;
};

// exampleHeading: the heading above the marking example; unSymbol: where the UN symbol picture is;
// extract: the regulation extract as the page shows it (links made).
TPackagingPage ComposePackagingPage(const TPackagingRow& row, const TObalyText& text, const QString& exampleHeading,
                                    const QString& unSymbol, const QString& extract);

// Lower case of the 26 ASCII letters only, as the search compares.
QString AsciiLower(const QString& text);

}  // namespace packagings
