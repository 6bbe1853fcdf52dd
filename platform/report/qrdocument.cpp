#include "platform/report/qrdocument.h"

namespace platform {

int TQRPreparedDocument::addPicture(const QByteArray& encoded)
{
    for (size_t i = 0; i < m_pictures.size(); ++i)
        if (m_pictures[i].data == encoded)
            return int(i);
    m_pictures.push_back({encoded, {}, false});
    return int(m_pictures.size() - 1);
}

const QImage& TQRPreparedDocument::picture(int index) const
{
    const Picture& p = m_pictures.at(index);
    if (!p.tried) {
        p.decoded = QImage::fromData(p.data);
        p.tried = true;
    }
    return p.decoded;
}

void TQRPreparedDocument::clear()
{
    pages.clear();
    m_pictures.clear();
}

}  // namespace platform
