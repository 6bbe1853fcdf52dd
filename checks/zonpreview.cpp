/*
 * Builds the printable accident report from three report forms that share one copy of the report,
 * and shows it in a preview window. The constructor gives each form the language and fills it
 * once; Pages then joins their prepared pages, in form order, into a single document.
 */
#include "checks/zonpreview.h"

#include "core/langtext.h"

namespace checks {

TZONDocument::TZONDocument(platform::TTable& lang, TZONReport report, const QString& language)
    : m_report(std::move(report)), m_qr1(lang, m_report), m_qr2(lang, m_report), m_qr3(lang, m_report)
{
    // The language is set before Fill, so the text Fill writes comes out in that language.
    for (TqrZONBase* form : std::initializer_list<TqrZONBase*>{&m_qr1, &m_qr2, &m_qr3}) {
        form->SetLanguage(language);
        form->Fill();
    }
}

platform::TQRPreparedDocument TZONDocument::Pages() const
{
    platform::TQRPreparedDocument all;
    for (const platform::TQuickRep* form : std::initializer_list<const platform::TQuickRep*>{&m_qr1, &m_qr2, &m_qr3}) {
        const platform::TQRPreparedDocument& pages = form->PreparedDocument();
        // Each page is taken by value, so its picture indices can be renumbered without changing
        // the form's own prepared document.
        for (platform::TQRPreparedPage page : pages.pages) {
            // Each form numbers its pictures from 0; the whole document keeps one list.
            for (platform::TQRPrintCommand& command : page.commands)
                if (command.image >= 0)
                    command.image = all.addPicture(pages.pictureData(command.image));
            all.pages.push_back(std::move(page));
        }
    }
    return all;
}

TfrmZONPreview::TfrmZONPreview(platform::TTable& lang, const TZONReport& report, const QString& language, QWidget* parent)
    : detail::TZONDocumentHolder(lang, report, language),
      platform::TQRStandardPreview(detail::TZONDocumentHolder::Document.Reports(), parent)
{
    setObjectName(QStringLiteral("frmZONPreview"));
    // The title is looked up by the SPreviewTitle key in the language table, for the given
    // language.
    setWindowTitle(core::LangText(lang, QStringLiteral("SPreviewTitle"), QStringLiteral("zon"), language));
}

}  // namespace checks
