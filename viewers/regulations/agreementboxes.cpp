/*
 * Places linked agreement boxes into regulation pages. The constructor reads two tables once: the
 * places where boxes go, and which state signed which agreement in each version. Insert then works
 * on these copies alone and puts a box before each place on the given page whose agreement the
 * given state signed for that version. A second constructor takes ready lists.
 */
#include "viewers/regulations/agreementboxes.h"

#include "platform/db/tfield.h"
#include "platform/db/ttable.h"

namespace regulations {

namespace {

QString field(platform::TTable& table, const QString& name)
{
    // Every value is trimmed, so padded column values compare equal to plain strings.
    return table.FieldByName(name)->AsString().trimmed();
}

QString box(const QString& id)
{
    // The agreement id is both the link target and its text.
    return QStringLiteral("<div class=\"md_space\">&nbsp;</div><div class=\"md\"><a href=\"%1\">%1</a></div>").arg(id);
}

qsizetype placeOf(const QString& text, const TAgreementPlace& place)
{
    // A place with a paragraph is looked for in three tag forms, the first match winning; when
    // none matches it gives -1 and never falls back to the section anchor.
    if (!place.paragraph.isEmpty()) {
        for (const QString& form : {QStringLiteral("<p>%1"), QStringLiteral("<p><b>%1"), QStringLiteral("<!--%1START-->")}) {
            const qsizetype at = text.indexOf(form.arg(place.paragraph));
            if (at >= 0)
                return at;
        }
        return -1;
    }
    const qsizetype at = text.indexOf(QStringLiteral("<p><a name=\"%1\">").arg(place.section));
    // Without a paragraph, the section anchor is tried plain and then inside bold.
    return at >= 0 ? at : text.indexOf(QStringLiteral("<p><b><a name=\"%1\">").arg(place.section));
}

}  // namespace

TAgreementBoxes::TAgreementBoxes(platform::TTable& places, platform::TTable& signers)
{
    // With the KAPITOLA index the places are read in that index's order, which is the order Insert
    // adds their boxes.
    places.SetIndexName(QStringLiteral("KAPITOLA"));
    for (places.First(); !places.Eof(); places.Next())
        m_places.push_back({field(places, QStringLiteral("VERSION")), field(places, QStringLiteral("KAPITOLA")),
                            field(places, QStringLiteral("ID")), field(places, QStringLiteral("ZU")),
                            field(places, QStringLiteral("ODDIL"))});
    for (signers.First(); !signers.Eof(); signers.Next())
        m_signers.push_back({field(signers, QStringLiteral("VERSION")), field(signers, QStringLiteral("ID")),
                             field(signers, QStringLiteral("STAT"))});
}

TAgreementBoxes::TAgreementBoxes(std::vector<TAgreementPlace> places, std::vector<TAgreementSigner> signers)
    : m_places(std::move(places))
    , m_signers(std::move(signers))
{
}

QString TAgreementBoxes::Insert(const QString& text, const QString& version, const QString& page,
                                const QString& state) const
{
    QString result = text;
    for (const TAgreementPlace& place : m_places) {
        // Places of other versions or pages are skipped.
        if (place.version != version || place.page != page)
            continue;
        // A box goes in only when a signer row with the same version and agreement id names the
        // state.
        const bool signedByState = std::any_of(m_signers.begin(), m_signers.end(), [&](const TAgreementSigner& s) {
            return s.version == version && s.id == place.id && s.state == state;
        });
        if (!signedByState)
            continue;
        // Each place is searched in the text already holding earlier boxes; two places before one
        // paragraph keep table order, the later box landing between the earlier box and the
        // paragraph. A place that is not found adds nothing.
        const qsizetype at = placeOf(result, place);
        if (at >= 0)
            result.insert(at, box(place.id));
    }
    return result;
}

}  // namespace regulations
