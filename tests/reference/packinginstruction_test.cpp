/*
 * Checks two ways of building a packing-instruction page from stored HTML.
 * PackingInstructionFromChapter keeps the chapter's head up to its body and cuts out the block
 * between the instruction's START and END markers. It puts the insert in place of the block's %s
 * and turns {images_dir} into the program folder. PackingInstructionFromPage fills a single page:
 * %s takes the UN text with its number linked, dotted paragraph numbers become links, provision
 * markers come from a callback, and everything after </body> is dropped.
 */
#include "core/runstate.h"
#include "core/specialfolders.h"
#include "reference/packinginstruction.h"
#include "tests/support/sampledb.h"

#include <gtest/gtest.h>

using namespace reference;

namespace {

// Two blocks, each with one %s, so a test can pick either one by its marker name.
const QString chapter = QStringLiteral(
    "<html><head><link href=\"{images_dir}adr.css\"/></head><body>\n"
    "<!--P001START--><p>P001 %s</p><!--P001END-->\n"
    "<!--P200START--><p>P200 lahve %s</p><!--P200END--></body></html>");

QString noProvision(const QString&) { return {}; }
// Answers only the key PPL1; the page's {--SPPL1--} marker comes out as "[L1]" through it.
QString provision(const QString& key) { return key == "PPL1" ? QStringLiteral("[L1]") : QString(); }

}  // namespace

TEST(PackingInstructionFromChapter, CutsTheInstructionsBlock)
{
    // {images_dir} is replaced by this folder, so the expected head is written with it.
    core::Run().ProgramDir = QStringLiteral("/opt/velmar/");
    const QString head = "<html><head><link href=\"/opt/velmar/adr.css\"/></head><body>\n";
    EXPECT_EQ(PackingInstructionFromChapter(chapter, "P200", "<i>x</i>").toStdString(),
              (head + "<p>P200 lahve <i>x</i></p></body></html>").toStdString());
    // An empty insert leaves no "%s" behind.
    EXPECT_EQ(PackingInstructionFromChapter(chapter, "P001", "").toStdString(),
              (head + "<p>P001 </p></body></html>").toStdString());
    // An instruction the chapter lacks, or a block without its end, gives the page without a body.
    EXPECT_EQ(PackingInstructionFromChapter(chapter, "P999", "").toStdString(), (head + "</body></html>").toStdString());
    // With a START marker and no END, only the text before the marker is kept and the closing tags
    // are added.
    EXPECT_EQ(PackingInstructionFromChapter("<body>x<!--P1START-->a", "P1", "").toStdString(), "<body>x</body></html>");
    EXPECT_EQ(PackingInstructionFromChapter("", "P200", "").toStdString(), "</body></html>");
}

TEST(PackingInstructionFromPage, FillsLinksAndCutsThePage)
{
    auto lang = testutil::openSampleTable("LANG.dbf");
    core::Run().ProgramDir = QStringLiteral("/opt/velmar/");
    const QString page = "<body><p>%s viz 4.1.4, {--SPPL1--} <img src=\"{images_dir}x.gif\"></p></body><p>trailer";
    // A dotted number in the program folder is a path, never a paragraph link.
    for (const char* folder : {"/opt/velmar/", "/opt/velmar-1.2.3/"}) {
        core::Run().ProgramDir = QString::fromLatin1(folder);
        // "UN 1203 " comes out with the number wrapped in a link to itself, and the trailer after
        // </body> is gone.
        const QString out = PackingInstructionFromPage(page, "UN 1203 ", *lang, "CZ", provision);
        EXPECT_EQ(out.toStdString(),
                  "<body><p>UN <a href=\"1203\">1203</a>  viz <a href=\"4.1.4.htm#4.1.4\">4.1.4</a>, [L1] "
                  "<img src=\"" + std::string(folder) + "x.gif\"></p></body>");
    }
    core::Run().ProgramDir = QStringLiteral("/opt/velmar/");
    // A page without its closing tag stays whole.
    EXPECT_EQ(PackingInstructionFromPage("<p>%s</p>", "", *lang, "CZ", noProvision).toStdString(), "<p></p>");
}
