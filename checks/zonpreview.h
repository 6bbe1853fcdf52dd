// The printed accident report: the cover sheet, sections 1 to 5 and section 6 onward, three forms
// that the preview shows, the printer prints and a saved report holds as one run of pages.
#pragma once

#include "checks/zonreports.h"
#include "platform/report/qrdocument.h"
#include "platform/report/qrstandardpreview.h"

namespace checks {

class TZONDocument {
public:
    // The forms in the language, filled and prepared.
    TZONDocument(platform::TTable& lang, TZONReport report, const QString& language);

    std::vector<platform::TQuickRep*> Reports() { return {&m_qr1, &m_qr2, &m_qr3}; }
    // The pages of the three forms one after another, for a saved report file.
    platform::TQRPreparedDocument Pages() const;
    int PageCount() const { return m_qr1.PageCount() + m_qr2.PageCount() + m_qr3.PageCount(); }

private:
    TZONReport m_report;
    TqrZON1 m_qr1;
    TqrZON2 m_qr2;
    TqrZON3 m_qr3;
};

namespace detail {
// Built before the preview window that shows its forms.
struct TZONDocumentHolder {
    TZONDocumentHolder(platform::TTable& lang, const TZONReport& report, const QString& language)
        : Document(lang, report, language)
    {
    }
    TZONDocument Document;
};
}  // namespace detail

// The preview of the three forms as one document with continuous page numbers; PrintAll prints
// them as three jobs without showing the window.
// No Q_OBJECT: the meta-object system wants its QObject base first, and the forms must come first.
class TfrmZONPreview : private detail::TZONDocumentHolder, public platform::TQRStandardPreview {
public:
    TfrmZONPreview(platform::TTable& lang, const TZONReport& report, const QString& language, QWidget* parent = nullptr);
    const TZONDocument& Document() const { return detail::TZONDocumentHolder::Document; }
};

}  // namespace checks
