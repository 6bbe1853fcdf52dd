/*
 * Fills the form fields of a protocol document from stored values and passes the export, with or
 * without that filling, to the shared word-processor export.
 */
#include "checks/protword.h"

namespace checks {

void FillProtocol(platform::WordDocument& doc, TProtocolValues values, const QString& inspectionAuthority)
{
    // The authority goes into the function's own copy of the values under KONTROLNI_ORGAN, so it
    // overrides any stored value of that key.
    values.insert(QStringLiteral("KONTROLNI_ORGAN"), QString(inspectionAuthority).remove(QLatin1Char('\n')));
    for (const platform::WordDocument::TFormField& field : doc.FormFields()) {
        if (field.name.isEmpty())
            continue;
        const QString value = values.value(field.name);
        if (field.kind == platform::WordDocument::TFieldKind::Text)
            doc.SetFormField(field.name, value);
        else if (field.kind == platform::WordDocument::TFieldKind::CheckBox)
            doc.SetCheckBox(field.name, value == QLatin1String("T"));
    }
}

QString ExportProtocolToWord(const TProtocolValues* values, int id, bool withData, const QString& inspectionAuthority,
                             const consignment::TWordExport& settings)
{
    // Data was asked for but none was given: nothing is exported and the caller gets an empty
    // result.
    if (withData && !values)
        return {};
    consignment::TWordFill fill;
    // Without data the fill stays empty and no protocol number is passed, so the blank form is
    // made.
    if (withData)
        fill = [&](platform::WordDocument& doc) { FillProtocol(doc, *values, inspectionAuthority); };
    return consignment::ExportToWord(settings, QStringLiteral("protokol"), QString(),
                                     withData ? QString::number(id) : QString(), fill);
}

}  // namespace checks
