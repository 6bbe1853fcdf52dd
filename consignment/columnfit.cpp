/*
 * Checks a value against the width of its target column before storing it, and throws
 * TColumnOverflow with the column name and the value when it does not fit. Text is measured in
 * characters; a number is measured by the integer digits left after the sign, the point and the
 * decimals take their share.
 */
#include "consignment/columnfit.h"

#include "platform/db/tfield.h"

#include <cmath>

namespace consignment {

TColumnOverflow::TColumnOverflow(const QString& field, const QString& value)
    : std::runtime_error(QStringLiteral("The value %1 does not fit the column %2.").arg(value, field).toStdString()),
      m_field(field), m_value(value)
{
}

void WriteText(platform::TField& field, const QString& value)
{
    if (field.DataType() == platform::TFieldType::ftString && field.Size() > 0 && value.size() > field.Size())
        throw TColumnOverflow(field.FieldName(), value);
    field.SetAsString(value);
}

bool NumberFits(const platform::TField& field, double value)
{
    if (field.Size() <= 0)
        return true;
    // A dBase number is stored as text: sign, integer digits, the point and the decimals share the width.
    const int decimals = field.Precision();
    // Example: Size 8, Precision 2, value -123.456 gives room 8 - 3 - 1 = 4, and the rounded
    // 123.46 < 10^4 fits. 9999.996 rounds to 10000.00 and is refused.
    const int integerRoom = field.Size() - (decimals > 0 ? decimals + 1 : 0) - (value < 0 ? 1 : 0);
    const double rounded = std::round(std::abs(value) * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    return integerRoom > 0 && rounded < std::pow(10.0, integerRoom);
}

void WriteNumber(platform::TField& field, double value)
{
    if (!NumberFits(field, value))
        throw TColumnOverflow(field.FieldName(), QString::number(value, 'f', field.Precision()));
    field.SetAsFloat(value);
}

}  // namespace consignment
