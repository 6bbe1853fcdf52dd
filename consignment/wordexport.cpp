/*
 * Finds a template by kind, language and suffix, falling back to the English template, and lets
 * the caller's callback fill it. It then saves the result under a name built from the kind, a
 * cleaned number and the date, and opens it. Each failure shows a message from a LANG text whose
 * "%s" markers fill replaces in order, and returns an empty string.
 */
#include "consignment/wordexport.h"

#include "core/shellexec.h"
#include "platform/messagebox.h"

#include <QDir>
#include <QFileInfo>

namespace consignment {

namespace {

// The language tried when the chosen language has no template.
const QString kFallbackLanguage = QStringLiteral("EN");

// "%s" markers of a LANG text replaced in order.
QString fill(QString text, const QStringList& values)
{
    // Each value replaces the first marker still left. "%s of %s" with {"a"} gives "a of %s", and
    // values beyond the last marker are dropped.
    for (const QString& v : values) {
        const qsizetype at = text.indexOf(QLatin1String("%s"));
        if (at < 0)
            break;
        text.replace(at, 2, v);
    }
    return text;
}

// Letters, digits, "-" and "_" of the number; anything else (a "/" among them) becomes "-", so the
// number never leads out of the folder.
QString safeName(const QString& number)
{
    // A number of " A/12 3 " is trimmed to "A/12 3" and becomes "A-12-3". The result is cut to 60
    // characters.
    QString name;
    for (const QChar ch : number.trimmed())
        name += ch.isLetterOrNumber() || ch == QLatin1Char('-') || ch == QLatin1Char('_') ? ch : QLatin1Char('-');
    return name.left(60);
}

}  // namespace

QString ExportToWord(const TWordExport& settings, const QString& kind, const QString& suffix, const QString& number,
                     const TWordFill& fillDocument)
{
    const QDir templates(settings.templateDir);
    // For example, kind "cmr", language "CZ" and suffix "2012" give "cmrCZ2012.dotx" in the
    // templates folder.
    QString templateFile = templates.filePath(kind + settings.language + suffix + QStringLiteral(".dotx"));
    if (!QFileInfo::exists(templateFile)) {
        const QString english = templates.filePath(kind + kFallbackLanguage + suffix + QStringLiteral(".dotx"));
        if (!QFileInfo::exists(english)) {
            // Both messages name the template of the chosen language, not the English one.
            platform::ShowMessage(fill(settings.text(QStringLiteral("STemplateMissing")), {QDir::toNativeSeparators(templateFile)}));
            return {};
        }
        platform::ShowMessage(fill(settings.text(QStringLiteral("STemplateEnglish")), {QDir::toNativeSeparators(templateFile)}));
        templateFile = english;
    }
    QString saved;
    try {
        platform::WordDocument document(templateFile);
        if (fillDocument)
            fillDocument(document);
        QString base = kind;
        // An empty or fully blank number leaves out the number part, giving kind_date.
        if (!safeName(number).isEmpty())
            base += QLatin1Char('_') + safeName(number);
        // The date is in ISO form, yyyy-MM-dd, taken from settings.today so that it can be set
        // from outside.
        base += QLatin1Char('_') + settings.today.toString(Qt::ISODate);
        if (!QDir().mkpath(settings.outputDir))
            throw platform::WordError(QDir::toNativeSeparators(settings.outputDir));
        saved = document.SaveAsNew(settings.outputDir, base);
    } catch (const platform::WordValueTooLong& error) {
        platform::ShowMessage(fill(settings.text(QStringLiteral("SValueTooLong")), {error.field, QString::number(error.maxLength)}));
        return {};
    } catch (const std::exception& error) {
        platform::ShowMessage(fill(settings.text(QStringLiteral("SWordFailed")), {QString::fromUtf8(error.what())}));
        return {};
    }
    // A custom open function, when set, replaces the desktop's default application. Even when
    // opening fails, the saved path is still returned.
    const bool opened = settings.open ? settings.open(saved) : core::OpenDocument(saved);
    if (!opened)
        platform::ShowMessage(fill(settings.text(QStringLiteral("SWordNotOpened")), {QDir::toNativeSeparators(saved)}));
    return saved;
}

void SetWordFormField(platform::WordDocument& document, const QString& name, const QString& value)
{
    if (document.HasBookmark(name))
        document.SetFormField(name, value);
}

void SetWordCheckBox(platform::WordDocument& document, const QString& name, bool value)
{
    document.SetCheckBox(name, value);
}

}  // namespace consignment
