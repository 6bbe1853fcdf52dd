/*
 * A TField holds no value of its own. Every read goes through the dataset's fieldValue for its
 * index, and every write passes through convert and then the dataset's setFieldValue. The As*
 * getters turn whatever QVariant the row holds (text, a number, a QDate) into the requested type,
 * and throw EDatabaseError when text cannot be parsed. convert is the one place where a written
 * value takes the column's type: blanks become null in non-text columns, texts are cut to the
 * column width, and numbers are rounded for integer columns.
 */
#include "platform/db/tfield.h"

#include "platform/db/dberror.h"
#include "platform/db/tdataset.h"

#include <QLocale>

#include <cmath>

namespace platform {

namespace {

[[noreturn]] void conversionError(const QString& value, const char* kind)
{
    throw EDatabaseError(QStringLiteral("'%1' is not a valid %2 value").arg(value, QLatin1String(kind)));
}

bool isNumberType(TFieldType t)
{
    return t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftLargeint ||
           t == TFieldType::ftFloat || t == TFieldType::ftAutoInc;
}

}  // namespace

TField::TField(TDataSet* dataSet, int index, const QString& name, TFieldType type, int size, int decimals)
    : m_dataSet(dataSet), m_index(index), m_name(name), m_type(type), m_size(size), m_decimals(decimals)
{
}

// For example, a CHAR(10) column takes 11 bytes. ftLargeint, ftFloat, ftDateTime and ftUnknown all
// fall to the default of 8.
int TField::DataSize() const
{
    switch (m_type) {
    case TFieldType::ftString: return m_size + 1;
    case TFieldType::ftSmallint: return 2;
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc: return 4;
    case TFieldType::ftBoolean: return 2;
    case TFieldType::ftDate: return 4;
    case TFieldType::ftMemo:
    case TFieldType::ftBlob: return 0;
    default: return 8;
    }
}

QVariant TField::Value() const { return m_dataSet->fieldValue(m_index); }

bool TField::IsNull() const
{
    const QVariant v = Value();
    // An empty string in a character column counts as null. convert already stores blanks as null
    // in other column types.
    return v.isNull() || (m_type == TFieldType::ftString && v.toString().isEmpty());
}

QString TField::AsString() const
{
    const QVariant v = Value();
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    // Reading gives "True"/"False", whereas convert writes "T"/"F" into a character column.
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Fifteen significant digits in 'g' form, so 0.1 shows as "0.1" and 1e20 as "1e+20".
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    // The default locale's short format, so the text depends on the locale. convert tries the same
    // format after ISO, so a date read as text and written back still parses.
    case QMetaType::QDate: return QLocale().toString(v.toDate(), QLocale::ShortFormat);
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray());
    default: return v.toString();
    }
}

qint64 TField::AsLargeInt() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    bool ok = false;
    const QString text = v.toString().trimmed();
    // Text must be a whole number after trimming: " 42 " gives 42, but "4.2" throws, whereas a
    // double 4.2 is rounded to 4.
    const qint64 n = text.toLongLong(&ok);
    if (!ok)
        conversionError(text, "integer");
    return n;
}

int TField::AsInteger() const { return int(AsLargeInt()); }

double TField::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    bool ok = false;
    const QString text = v.toString().trimmed();
    // QString values are parsed from the trimmed text with C-locale rules ("3.5"). Other types use
    // QVariant's own conversion.
    const double d = v.typeId() == QMetaType::QString ? text.toDouble(&ok) : v.toDouble(&ok);
    if (!ok)
        conversionError(text, "floating point");
    return d;
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toUpper();
        // Any other text reads as false, with no error. convert, by contrast, throws on unknown
        // spellings.
        return t == u"T" || t == u"Y" || t == u"TRUE" || t == u"1";
    }
    return v.toBool();
}

QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    // A date becomes the start of that day in local time, and text is read as ISO yyyy-MM-dd.
    // Anything else goes through toDateTime, so null gives an invalid QDateTime.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QString)
        return QDate::fromString(v.toString(), Qt::ISODate).startOfDay();
    return v.toDateTime();
}

QByteArray TField::AsBytes() const
{
    const QVariant v = Value();
    // Text is encoded as UTF-8, as convert does for blob columns.
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

// convert runs first, so a value that cannot be converted throws before the dataset is called.
void TField::SetValue(const QVariant& value) { m_dataSet->setFieldValue(m_index, convert(value)); }

void TField::SetAsString(const QString& value) { SetValue(value); }

void TField::Assign(const TField& source)
{
    // IsNull treats an empty character value as null, so an empty source text clears the target.
    if (source.IsNull())
        Clear();
    else
        SetValue(source.Value());
}

QVariant TField::convert(const QVariant& value) const
{
    if (value.isNull())
        return {};
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    // Blank or whitespace-only text written to a non-text column stores null: "  " in an integer
    // column becomes null, not an error.
    if (isText && text.trimmed().isEmpty() && m_type != TFieldType::ftString && m_type != TFieldType::ftMemo)
        return {};
    switch (m_type) {
    case TFieldType::ftString: {
        // Booleans become "T"/"F", and doubles take fifteen significant digits, as AsString
        // formats them.
        QString s = value.typeId() == QMetaType::Bool ? (value.toBool() ? QStringLiteral("T") : QStringLiteral("F"))
                    : value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 15)
                                                          : value.toString();
        // The width counts UTF-16 code units. If the cut would split a surrogate pair, its high
        // half goes too: with m_size 3 and "ab" followed by an emoji (a, b, high, low), s[2] is
        // the high half, so the result is "ab".
        if (m_size > 0 && s.size() > m_size) {
            qsizetype cut = m_size;
            if (s[cut - 1].isHighSurrogate())
                --cut;
            s.truncate(cut);
        }
        return s;
    }
    case TFieldType::ftMemo:
        // Bytes are read as UTF-8 text.
        return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
    case TFieldType::ftBlob:
        return isText ? text.toUtf8() : value.toByteArray();
    case TFieldType::ftBoolean:
        // Only these spellings are accepted, so "yes" throws. Non-text values use QVariant's
        // toBool, so a nonzero number is true.
        if (isText) {
            const QString t = text.trimmed().toUpper();
            if (t == u"T" || t == u"Y" || t == u"TRUE" || t == u"1")
                return true;
            if (t == u"F" || t == u"N" || t == u"FALSE" || t == u"0")
                return false;
            conversionError(text, "boolean");
        }
        return value.toBool();
    case TFieldType::ftDate:
    // Both date types store a plain QDate, so a QDateTime written here loses its time of day.
    case TFieldType::ftDateTime: {
        if (value.typeId() == QMetaType::QDate)
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        // ISO first, then the locale's short format that AsString produces; a text matching
        // neither throws.
        QDate d = QDate::fromString(text.trimmed(), Qt::ISODate);
        if (!d.isValid())
            d = QLocale().toDate(text.trimmed(), QLocale::ShortFormat);
        if (!d.isValid())
            conversionError(text, "date");
        return d;
    }
    default:
        // The only type that reaches this point without being numeric is ftUnknown, and its value
        // passes through unchanged.
        if (!isNumberType(m_type))
            return value;
        // Text and bytes (bytes read as Latin-1) are parsed as a double even for integer columns,
        // then rounded: "12.6" stores 13, and "1e3" stores 1000.
        if (isText || value.typeId() == QMetaType::QByteArray) {
            bool ok = false;
            const QString t = isText ? text.trimmed() : QString::fromLatin1(value.toByteArray()).trimmed();
            const double d = t.toDouble(&ok);
            if (!ok)
                conversionError(t, m_type == TFieldType::ftFloat ? "floating point" : "integer");
            return m_type == TFieldType::ftFloat ? QVariant(d) : QVariant(qlonglong(std::llround(d)));
        }
        if (value.typeId() == QMetaType::Bool)
            return qlonglong(value.toBool() ? 1 : 0);
        if (m_type == TFieldType::ftFloat)
            return value.toDouble();
        // Every integer width, from smallint to autoinc, is stored as qlonglong.
        return qlonglong(std::llround(value.toDouble()));
    }
}

}  // namespace platform
