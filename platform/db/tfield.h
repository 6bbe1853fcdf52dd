// One column of an open dataset. Reading takes the dataset's current row (or its edit or key
// buffer); writing needs the dataset in edit, insert or key state and converts the value to the
// column's type. Texts longer than a character column are cut to it.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace platform {

class TDataSet;

enum class TFieldType { ftUnknown, ftString, ftSmallint, ftInteger, ftLargeint, ftFloat, ftBoolean, ftDate,
                        ftDateTime, ftMemo, ftBlob, ftAutoInc };

class TField {
public:
    TField(TDataSet* dataSet, int index, const QString& name, TFieldType type, int size, int decimals);

    const QString& FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    // Declared width: characters of a character column, digits of a numeric one.
    int Size() const { return m_size; }
    int Precision() const { return m_decimals; }
    // Bytes the value takes in a record buffer: width + 1 for text, 2, 4 or 8 for numbers.
    int DataSize() const;
    int FieldNo() const { return m_index + 1; }
    int Index() const { return m_index; }
    TDataSet* DataSet() const { return m_dataSet; }

    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;

    void SetValue(const QVariant& value);
    void SetAsString(const QString& value);
    void SetAsInteger(int value) { SetValue(value); }
    void SetAsFloat(double value) { SetValue(value); }
    void SetAsBoolean(bool value) { SetValue(value); }
    void SetAsDateTime(const QDateTime& value) { SetValue(value.date()); }
    void SetAsBytes(const QByteArray& value) { SetValue(value); }
    void Clear() { SetValue(QVariant()); }
    // Copies another field's value, converted to this field's type; an empty value stays empty.
    void Assign(const TField& source);

    // The value converted to this column's type (throws EDatabaseError when it cannot be).
    QVariant convert(const QVariant& value) const;

private:
    TDataSet* m_dataSet;
    int m_index;
    QString m_name;
    TFieldType m_type;
    int m_size;
    int m_decimals;
};

}  // namespace platform
