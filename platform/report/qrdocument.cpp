/*
 * Keeps each distinct picture once, found through a hash keyed on its bytes, and decodes it only
 * when it is first asked for.
 */
#include "platform/report/qrdocument.h"

namespace platform {

int TQRPreparedDocument::addPicture(const QByteArray& encoded)
{
    if (const auto it = m_byData.constFind(encoded); it != m_byData.constEnd())
        return *it;
    const int index = int(m_pictures.size());
    m_byData.insert(encoded, index);
    m_pictures.push_back({encoded, {}, false});
    return index;
}

const QImage& TQRPreparedDocument::picture(int index) const
{
    const Picture& p = m_pictures.at(index);
    if (!p.tried) {
        p.decoded = QImage::fromData(p.data);
        // A failed decode stays a null image and is never retried.
        p.tried = true;
    }
    return p.decoded;
}

void TQRPreparedDocument::clear()
{
    pages.clear();
    m_pictures.clear();
    m_byData.clear();
}

}  // namespace platform
