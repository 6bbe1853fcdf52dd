// Values written into the note tables go through these: a value wider than its column is refused
// with TColumnOverflow, never cut to fit (the engine would cut a text silently).
#pragma once

#include <QString>

#include <stdexcept>

namespace platform {
class TField;
}

namespace consignment {

class TColumnOverflow : public std::runtime_error {
public:
    TColumnOverflow(const QString& field, const QString& value);
    const QString& Field() const { return m_field; }
    const QString& Value() const { return m_value; }

private:
    QString m_field;
    QString m_value;
};

// Throws TColumnOverflow when the text is longer than a character column.
void WriteText(platform::TField& field, const QString& value);
// Throws TColumnOverflow when the number needs more integer digits than a numeric column holds.
void WriteNumber(platform::TField& field, double value);
bool NumberFits(const platform::TField& field, double value);

}  // namespace consignment
