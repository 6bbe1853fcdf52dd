// How a paragraph number and a packaging code travel in the two 32-bit parameters of a message.
#pragma once

#include <QString>

#include <optional>

namespace core {

struct MessageParams {
    qint32 wParam = 0;
    qint32 lParam = 0;
    bool operator==(const MessageParams&) const = default;
};

// "7.5.2.1" → digits 7050201 (first part as written, later parts two digits each) → WParam 7,
// LParam 50201; a final "X" negates WParam. nullopt when the paragraph cannot be carried: a part
// that is not a number, a later part of more than two digits, or more digits than 32 bits hold.
std::optional<MessageParams> PackParagraph(const QString& paragraph);
// The receiver's reading: two decimal digits at a time from the right, joined by ".".
QString UnpackParagraph(const MessageParams& params);

// The reverse of StrToBase100, for texts whose characters all have codes below 100.
QString Base100ToString(qint64 value);

// StrToBase100(code) * 10000 + year, split into its high and low 32 bits.
MessageParams PackPackaging(const QString& code, int year);
struct PackagingTarget {
    QString code;
    int year = 0;
    bool operator==(const PackagingTarget&) const = default;
};
// The receiver's reading, with the corrections of ReceivedPackagingCode.
PackagingTarget UnpackPackaging(const MessageParams& params);
// The code as the packagings viewer lists it: a leading "0" is the letter "O", and a composite code
// marked with the letter of its outer packaging ("31HA1") is the type "31HZ1".
QString ReceivedPackagingCode(QString code);

}  // namespace core
