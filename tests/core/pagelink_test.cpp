/*
 * Checks RoutePageLink, which turns the target of a link clicked in a page into a TPageLink naming
 * what to do. The result depends on the target, on the form showing the page, and on whether the
 * page came from a file. One table of cases covers paragraphs, anchors, UN numbers, packaging
 * codes, T-codes and viewer links, and everything else gives the empty default link.
 */
#include "core/pagelink.h"

#include <gtest/gtest.h>

using namespace core;
using K = TPageLink::Kind;
using F = TPageLinkForm;

namespace {

struct RouteCase {
    const char* target;
    F form;
    bool fromFile;
    TPageLink expected;
};

// Helpers for the expected values: text() fills kind and text, while number() fills kind, number
// and the close flag.
TPageLink text(K kind, const char* t) { return {kind, QString::fromUtf8(t)}; }
TPageLink number(K kind, int n, bool close = false) { return {kind, {}, n, close}; }

}  // namespace

TEST(RoutePageLink, EveryLinkFormOfThePages)
{
    const TPageLink none;
    // A bare anchor, or one after an empty .htm, scrolls the page, but on the special-provisions
    // form it opens the paragraph. UN numbers are read as integers, so 0004 gives 4, and among
    // these cases only the special-provisions form sets the close flag. T7 gives a form code on
    // the tank and special-provisions forms, and elsewhere scrolls or opens depending on fromFile.
    const std::vector<RouteCase> cases{
        // Paragraph links, from memory and from page files.
        {"5.4.htm#5.4.1", F::Standard, false, text(K::OpenRegulation, "5.4.1")},
        {"5.4.1.htm", F::Standard, true, text(K::OpenRegulation, "5.4.1")},
        {"5.4.1.htm#5.4.1", F::Standard, true, text(K::OpenRegulation, "5.4.1")},
        {"7.5", F::Standard, true, text(K::OpenRegulation, "7.5")},
        {"6.8.2.6.htm", F::SpecialProvisions, true, text(K::OpenRegulation, "6.8.2.6")},
        // Anchors within the page.
        {"#5.4.1", F::Standard, false, text(K::ScrollToAnchor, "5.4.1")},
        {"#5.4.1", F::Standard, true, text(K::ScrollToAnchor, "5.4.1")},
        {".htm#5.4.1", F::Standard, false, text(K::ScrollToAnchor, "5.4.1")},
        {"#5.4.1", F::SpecialProvisions, false, text(K::OpenRegulation, "5.4.1")},
        {"1.1.htm#1.1.3", F::SpecialProvisions, false, text(K::OpenRegulation, "1.1.3")},
        // UN numbers.
        {"1202", F::Standard, false, number(K::GotoSubstance, 1202)},
        {"1202", F::Standard, true, number(K::GotoSubstance, 1202)},
        {"0004", F::TankInstructions, false, number(K::GotoSubstance, 4)},
        {"1202", F::SpecialProvisions, false, number(K::GotoSubstance, 1202, true)},
        {"12a4", F::Standard, false, none},  // not a number
        {"M123", F::Standard, false, none},
        // Packaging codes, the list tested as text.
        {"4G", F::Standard, false, text(K::OpenPackaging, "4G")},
        {"1A1", F::Standard, true, text(K::OpenPackaging, "1A1")},
        {"11HH1", F::Standard, false, text(K::OpenPackaging, "11HH1")},
        {"0A1", F::SpecialProvisions, true, text(K::OpenPackaging, "0A1")},
        {"1A", F::Standard, false, text(K::OpenPackaging, "1A")},
        // T-codes of the portable-tank and special-provision pages.
        {"T7", F::TankInstructions, false, text(K::FormCode, "T7")},
        {"T22", F::SpecialProvisions, true, text(K::FormCode, "T22")},
        {"T7", F::Standard, false, text(K::ScrollToAnchor, "T7")},
        {"T7", F::Standard, true, text(K::OpenRegulation, "T7")},
        // The regulations viewer.
        {"M123", F::RegulationsViewer, false, number(K::ShowAgreement, 123)},
        {"M12x", F::RegulationsViewer, false, none},
        {"5.4.htm#5.4.1", F::RegulationsViewer, false, text(K::OpenRegulation, "5.4.1")},
        {"2.2.htm", F::RegulationsViewer, true, text(K::OpenRegulation, "2.2")},
        {"3082", F::RegulationsViewer, false, number(K::GotoSubstance, 3082)},
        // Malformed or foreign targets lead nowhere.
        {"", F::Standard, false, none},
        {"#", F::Standard, false, none},
        {"5.4.htm#", F::Standard, false, none},
        {".htm", F::Standard, true, none},
        {"http://example.org/", F::Standard, false, none},
        {"javascript:alert(1)", F::Standard, true, none},
        {"file:///etc/passwd", F::RegulationsViewer, false, none},
    };
    for (const RouteCase& c : cases) {
        const TPageLink got = RoutePageLink(QString::fromUtf8(c.target), c.form, c.fromFile);
        // On failure the message shows the case and each field of the link actually returned.
        EXPECT_EQ(got, c.expected) << c.target << " form " << int(c.form) << " file " << c.fromFile << " gave "
                                   << got.kind << " '" << got.text.toStdString() << "' " << got.number;
    }
}
