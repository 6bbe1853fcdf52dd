/*
 * Finds the item to select for each typed character. The TypeAhead object keeps the text typed so
 * far and the clock time of the last key, so calls must come in typing order.
 */
#include "controls/typeahead.h"

#include "core/strutil.h"

#include <QElapsedTimer>

namespace controls {

namespace {

const QString kCzechLetters = QStringLiteral(u"ŠŤŽšťžÁČÉĚÍĎŇÓŘŮÚáčéěíďňóřůúý");

qint64 steadyMs()
{
    // Started on first use, so it counts milliseconds since then.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

bool beginsWith(const QString& item, const QString& text)
{
    return core::UpperCaseCz(item.left(text.size())) == core::UpperCaseCz(text);
}

}  // namespace

TypeAhead::TypeAhead(Clock clock, int delayMs)
    : m_clock(clock ? std::move(clock) : Clock(steadyMs)), m_delay(delayMs), m_last(m_clock())
{
}

bool TypeAhead::isAccepted(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
           kCzechLetters.contains(c);
}

int TypeAhead::search(QChar c, int itemIndex, const QStringList& items)
{
    const qint64 now = m_clock();
    const bool continued = now - m_last < m_delay;
    m_text = continued ? m_text + c : QString(c);
    m_last = now;

    // A continued text may still match the current item; a new one starts after it.
    const int start = itemIndex < 0 ? 0 : (continued ? itemIndex : itemIndex + 1);
    // Take items Alfa, Beta, Brno with Beta current. A new b starts after Beta and finds Brno,
    // while a continued br starts at Beta itself and also finds Brno.
    for (int i = start; i < items.size(); ++i)
        if (beginsWith(items[i], m_text))
            return i;
    for (int i = 0; i <= itemIndex && i < items.size(); ++i)
        if (beginsWith(items[i], m_text))
            return i;
    return -1;
}

}  // namespace controls
