/*
 * Tests TranslateForm, which walks a form's or a report's components and replaces their captions
 * with texts from a language table, looked up by section, key and language code. A component's key
 * is "S" plus its object name less the first two characters. A help keyword replaces that key, a
 * hint key fills the tooltip, and a Tag of -1 keeps the design text. A key with no row in the
 * table empties the caption. In LangTable rows the third column is the CZ text and the fourth the
 * EN text.
 */
#include "core/translateform.h"
#include "langfixture.h"
#include "platform/form.h"
#include "platform/report/qrcomponents.h"
#include "platform/report/quickrep.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace core;
using langfixture::LangTable;
using platform::TDialogForm;

TEST(TranslateForm, CaptionsAndHintsByNameOrKeyword)
{
    LangTable lang({
        {"settings", "SmSettings", "Nastavení", "Settings"},  // "frmSettings" less two characters
        {"settings", "SPDF", "Do PDF", "To PDF"},
        {"settings", "SPDFHint", "Uloží PDF", "Saves a PDF"},
        {"settings", "SSaveKey", "Uložit", "Save"},
        {"settings", "SPrint", "Tisk", "Print"},
        {"settings", "SAddress", "Adresa", "Address"},
        {"settings", "SOptions", "Volby", "Options"},
        {"settings", "SFast", "Rychle", "Fast"},
        {"settings", "STools", "Nástroje", "Tools"},
    });

    TDialogForm form;
    form.setObjectName(QStringLiteral("frmSettings"));
    // CreateComponent takes the object name, the design-time text and the parent. "btPDF" looks up
    // "SPDF".
    auto* pdf = form.CreateComponent<QPushButton>(QStringLiteral("btPDF"), QStringLiteral("design"), &form);
    // The hint key's text becomes the button's tooltip.
    platform::SetHintKey(pdf, QStringLiteral("SPDFHint"));
    auto* save = form.CreateComponent<QPushButton>(QStringLiteral("btSave"), QStringLiteral("design"), &form);
    // The help keyword replaces the name-derived key, so the text comes from "SSaveKey".
    platform::SetHelpKeyword(save, QStringLiteral("SSaveKey"));
    // A menu item after a translated button takes its own key, never the button's.
    auto* print = form.CreateComponent<QAction>(QStringLiteral("miPrint"), QStringLiteral("design"), &form);
    // The separator has no design text and has to keep its "-".
    auto* separator = form.CreateComponent<QAction>(QStringLiteral("miSep"), &form);
    separator->setSeparator(true);
    separator->setText(QStringLiteral("-"));
    auto* kept = form.CreateComponent<QLabel>(QStringLiteral("lbKept"), QStringLiteral("design"), &form);
    platform::SetTag(kept, -1);
    auto* address = form.CreateComponent<QLabel>(QStringLiteral("lbAddress"), QStringLiteral("design"), &form);
    // Tag 1 does not stop translation, so this label is still translated by its name.
    platform::SetTag(address, 1);
    // There is no "SMissing" row, so the design text is replaced by an empty string.
    auto* missing = form.CreateComponent<QLabel>(QStringLiteral("lbMissing"), QStringLiteral("design"), &form);
    auto* box = form.CreateComponent<QGroupBox>(QStringLiteral("gbOptions"), QStringLiteral("design"), &form);
    auto* fast = form.CreateComponent<QCheckBox>(QStringLiteral("cbFast"), QStringLiteral("design"), &form);
    // The tool button has no design text, yet it still gets its text from the table.
    auto* tools = form.CreateComponent<QToolButton>(QStringLiteral("tbTools"), &form);

    TranslateForm(lang.table(), &form, QStringLiteral("settings"), QStringLiteral("EN"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Settings"));
    EXPECT_EQ(pdf->text(), QStringLiteral("To PDF"));
    EXPECT_EQ(pdf->toolTip(), QStringLiteral("Saves a PDF"));
    EXPECT_EQ(save->text(), QStringLiteral("Save"));
    EXPECT_EQ(print->text(), QStringLiteral("Print"));
    EXPECT_EQ(separator->text(), QStringLiteral("-"));
    EXPECT_EQ(kept->text(), QStringLiteral("design"));
    EXPECT_EQ(address->text(), QStringLiteral("Address"));
    EXPECT_EQ(missing->text(), QString());
    EXPECT_EQ(box->title(), QStringLiteral("Options"));
    EXPECT_EQ(fast->text(), QStringLiteral("Fast"));
    EXPECT_EQ(tools->text(), QStringLiteral("Tools"));

    // A help keyword on the form itself chooses its caption key; a key without a row empties it.
    platform::SetHelpKeyword(&form, QStringLiteral("SNone"));
    // Running again with CZ replaces earlier English texts, because each pass looks every key up
    // afresh.
    TranslateForm(lang.table(), &form, QStringLiteral("settings"), QStringLiteral("CZ"));
    EXPECT_EQ(form.windowTitle(), QString());
    EXPECT_EQ(pdf->text(), QStringLiteral("Do PDF"));
}

TEST(TranslateForm, ReportLabelsAndMemos)
{
    LangTable lang({
        {"checklist", "STitle", "Kontrolní list", "Check list"},
        {"checklist", "SNote", "řádek 1\nřádek 2", "line 1\nline 2"},
        {"checklist", "SByKeyword", "Podpis", "Signature"},
    });
    platform::TQuickRep report(QStringLiteral("qrCheckList"));
    // AddBand takes the band type, a name and a height. AddLabel takes a name, a left and top
    // position, and the design caption.
    platform::TQRBand* title = report.AddBand(platform::TQRBandType::rbTitle, QStringLiteral("bnTitle"), 40);
    auto* caption = title->AddLabel(QStringLiteral("qrTitle"), 0, 0, QStringLiteral("design"));
    auto* signature = title->AddLabel(QStringLiteral("qrSign"), 0, 20, QStringLiteral("design"));
    platform::SetHelpKeyword(signature, QStringLiteral("SByKeyword"));
    auto* kept = title->AddLabel(QStringLiteral("qrKept"), 0, 30, QStringLiteral("design"));
    kept->Tag = -1;
    platform::TQRBand* detail = report.AddBand(platform::TQRBandType::rbDetail, QStringLiteral("bnDetail"), 40);
    // The memo's key comes from its name, "SNote", and the newline in the text splits it into
    // separate Lines.
    auto* memo = detail->Add<platform::TQRMemo>(QStringLiteral("qmNote"));

    TranslateForm(lang.table(), &report, QStringLiteral("checklist"), QStringLiteral("EN"));
    EXPECT_EQ(caption->Caption, QStringLiteral("Check list"));
    EXPECT_EQ(signature->Caption, QStringLiteral("Signature"));
    EXPECT_EQ(kept->Caption, QStringLiteral("design"));
    EXPECT_EQ(memo->Lines, (QStringList{QStringLiteral("line 1"), QStringLiteral("line 2")}));
}
