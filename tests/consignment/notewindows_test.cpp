// Every window of the note editor fits a 1366x768 screen with its texts in each of the six
// languages: the layouts give each window a minimum size that holds its texts whole.
#include "consignment/dmnl.h"
#include "consignment/nladresy.h"
#include "consignment/nlimport.h"
#include "consignment/nlnew.h"
#include "consignment/nlnewpol.h"
#include "consignment/nlzapisy.h"
#include "consignment/podlimit.h"
#include "core/config.h"
#include "tests/consignment/notedatabase.h"

#include <functional>

using namespace consignment;

namespace {

// Each window is built on the fixture's dm together with this note data module.
class NoteWindowsTest : public notetest::NoteDatabaseTest {
protected:
    TdmNL dmNL;
};

}  // namespace

TEST_F(NoteWindowsTest, EveryWindowFitsTheSmallScreenInEveryLanguage)
{
    // The task bar takes its share of the height.
    const QSize screen(1366, 768 - 48);
    // Each entry pairs a name for the failure message with a factory that builds that window in
    // the given language. The factories capture the fixture by reference.
    const std::pair<const char*, std::function<std::unique_ptr<QDialog>(const QString&)>> windows[] = {
        {"editor",
         [&](const QString& l) {
             // The editor's callback answers false for every pair of strings it is asked about.
             auto f = std::make_unique<TfrmNLNew>(dm, dmNL, [](const QString&, const QString&) { return false; });
             f->SetLanguage(l);
             return std::unique_ptr<QDialog>(std::move(f));
         }},
        {"item",
         [&](const QString& l) {
             auto f = std::make_unique<TfrmNLPol>(dm, dmNL);
             f->SetLanguage(l);
             return std::unique_ptr<QDialog>(std::move(f));
         }},
        {"address list",
         [&](const QString& l) {
             auto f = std::make_unique<TfrmAdresyFind>(dm, dmNL);
             f->SetLanguage(l);
             return std::unique_ptr<QDialog>(std::move(f));
         }},
        {"address",
         [&](const QString& l) {
             auto f = std::make_unique<TfrmAdresyNew>(dm, dmNL);
             f->SetLanguage(l);
             return std::unique_ptr<QDialog>(std::move(f));
         }},
        {"entries",
         [&](const QString& l) {
             auto f = std::make_unique<TfrmNLZapisy>(dm);
             f->SetLanguage(l);
             return std::unique_ptr<QDialog>(std::move(f));
         }},
        {"under limit",
         [&](const QString& l) {
             auto f = std::make_unique<TfrmPodlimit>(dm, dmNL);
             f->SetLanguage(l);
             return std::unique_ptr<QDialog>(std::move(f));
         }},
        {"import",
         [&](const QString& l) {
             auto f = std::make_unique<TfrmNLImport>(dm, dmNL, QString());
             f->SetLanguage(l);
             return std::unique_ptr<QDialog>(std::move(f));
         }},
    };
    // Every window is built once in every language code.
    for (const QString& language : core::LanguageCodes)
        for (const auto& [name, make] : windows) {
            const auto window = make(language);
            // The larger of the layout's minimum hint and an explicit minimum size, in each
            // dimension, is what the window needs, so either one can push it past the screen.
            const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
            EXPECT_LE(needed.width(), screen.width()) << name << " " << language.toStdString();
            EXPECT_LE(needed.height(), screen.height()) << name << " " << language.toStdString();
            // A window whose title is empty fails for the language that produced it.
            EXPECT_FALSE(window->windowTitle().isEmpty()) << name << " " << language.toStdString();
        }
}
