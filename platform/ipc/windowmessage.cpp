/*
 * Encodes a request as 4 magic bytes, a delivery byte and three little-endian 32-bit fields,
 * 4+1+4+4+4 = 17 bytes; a reply is one 32-bit field.
 */
#include "platform/ipc/windowmessage.h"

#include <QtEndian>

namespace platform {

namespace {
constexpr char Magic[4] = {'V', 'M', 'S', '1'};

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
}  // namespace

QByteArray EncodeRequest(const MessageRequest& request)
{
    QByteArray out(Magic, 4);
    out.append(char(request.delivery));
    put32(out, request.message.msg);
    // Signed parameters travel as their bit pattern: -1 is sent as FF FF FF FF and decoded back to
    // -1.
    put32(out, quint32(request.message.wParam));
    put32(out, quint32(request.message.lParam));
    return out;
}

std::optional<MessageRequest> DecodeRequest(QByteArrayView frame)
{
    if (frame.size() != RequestFrameSize || frame.first(4) != QByteArrayView(Magic, 4))
        return std::nullopt;
    // Any byte other than 1 or 2 is rejected below, so an unknown delivery never reaches dispatch.
    const auto delivery = Delivery(quint8(frame[4]));
    if (delivery != Delivery::Send && delivery != Delivery::Post)
        return std::nullopt;
    const char* p = frame.data();
    MessageRequest r;
    r.delivery = delivery;
    // The offsets follow the layout: msg at 5, wParam at 9, lParam at 13.
    r.message.msg = qFromLittleEndian<quint32>(p + 5);
    r.message.wParam = qint32(qFromLittleEndian<quint32>(p + 9));
    r.message.lParam = qint32(qFromLittleEndian<quint32>(p + 13));
    return r;
}

QByteArray EncodeReply(qint32 result)
{
    QByteArray out;
    put32(out, quint32(result));
    return out;
}

qint32 DecodeReply(QByteArrayView frame)
{
    return qint32(qFromLittleEndian<quint32>(frame.data()));
}

}  // namespace platform
