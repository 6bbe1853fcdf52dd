// Type-ahead of the list boxes: typed letters and digits select the first item that begins with the
// text typed so far; a pause of the delay or more starts a new text after the current item.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

namespace controls {

class TypeAhead {
public:
    // Milliseconds of a steady clock; tests pass their own.
    using Clock = std::function<qint64()>;

    explicit TypeAhead(Clock clock = {}, int delayMs = 500);

    // Digits, ASCII letters and the Czech letters with diacritics (not Ý).
    static bool isAccepted(QChar c);

    // The index to select for a typed character, or -1 when no item matches.
    int search(QChar c, int itemIndex, const QStringList& items);

private:
    Clock m_clock;
    int m_delay;
    QString m_text;
    qint64 m_last;
};

}  // namespace controls
