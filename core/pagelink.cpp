/*
 * Turns a link target in a displayed page into an action, according to the form showing the page
 * and whether the page came from a file. The checks run in a fixed order: a scheme, an anchor, a
 * tank instruction code, a packaging code, a four-character target, and finally targets containing
 * ".htm". The first check that applies decides the result.
 */
#include "core/pagelink.h"

#include "core/packagingcodes.h"

namespace core {

const QString TankInstructionCodeList =
    QStringLiteral(" |T1|T2|T3|T4|T5|T6|T7|T8|T9|T10|T11|T12|T13|T14|T15|T16|T17|T18|T19|T20|T21|T22|");

namespace {

// A link that needs a text leads nowhere without one.
TPageLink textLink(TPageLink::Kind kind, const QString& text)
{
    // An empty text gives a default TPageLink instead of a link of that kind.
    return text.isEmpty() ? TPageLink{} : TPageLink{kind, text};
}

TPageLink numberLink(TPageLink::Kind kind, int number, bool closeForm = false)
{
    return TPageLink{kind, {}, number, closeForm};
}

bool allDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

}  // namespace

TPageLink RoutePageLink(const QString& target, TPageLinkForm form, bool fromFile)
{
    // No link of the system's pages names a scheme: anything else leads nowhere.
    if (target.isEmpty() || target.contains(':'))
        return {};

    const bool specialProvisions = form == TPageLinkForm::SpecialProvisions;
    const bool viewer = form == TPageLinkForm::RegulationsViewer;

    // An anchor of the page itself, whether the page came from memory or from a file.
    if (target.startsWith('#')) {
        const QString anchor = target.mid(1);
        // In the special-provisions form and the regulations viewer, an anchor opens the
        // regulation of that name instead of scrolling within the page.
        return textLink(specialProvisions || viewer ? TPageLink::OpenRegulation : TPageLink::ScrollToAnchor, anchor);
    }
    if ((form == TPageLinkForm::TankInstructions || specialProvisions) && TankInstructionCodeList.contains(target))
        return textLink(TPageLink::FormCode, target);
    if (PackagingCodeList.contains(target))
        return textLink(TPageLink::OpenPackaging, target);
    // For example, "1203" leads to substance 1203; in the viewer, "M123" leads to agreement 123; "
    // 123" is trimmed to 123. Only the special-provisions form sets closeForm.
    if (target.size() == 4 && !target.contains('.')) {
        if (viewer && target.startsWith('M'))
            return allDigits(target.mid(1)) ? numberLink(TPageLink::ShowAgreement, target.mid(1).toInt()) : TPageLink{};
        const QString number = target.trimmed();
        if (!allDigits(number))
            return {};
        return numberLink(TPageLink::GotoSubstance, number.toInt(), specialProvisions);
    }

    const qsizetype htm = target.indexOf(QStringLiteral(".htm"));
    const qsizetype pageAnchor = target.indexOf(QStringLiteral(".htm#"));
    // A page read from a file turns "x.htm#a" into the regulation "x", dropping the anchor.
    if (fromFile)
        return textLink(TPageLink::OpenRegulation, htm >= 0 ? target.left(htm) : target);
    // For example, "x.htm#a" opens "a" and "x.htm" opens "x".
    if (viewer)
        return textLink(TPageLink::OpenRegulation,
                        pageAnchor >= 0 ? target.mid(pageAnchor + 5) : htm >= 0 ? target.left(htm) : target);
    const qsizetype hash = target.indexOf('#');
    // Without a "#", hash is -1 and mid(0) returns the whole target.
    const QString anchor = target.mid(hash + 1);
    // pageAnchor must be above 0, so a target starting with ".htm#" scrolls instead, unless the
    // form is the special-provisions form.
    if (pageAnchor > 0 || specialProvisions)
        return textLink(TPageLink::OpenRegulation, anchor);
    return textLink(TPageLink::ScrollToAnchor, anchor);
}

}  // namespace core
