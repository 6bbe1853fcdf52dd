// Window messages between the programs: numbers and parameters as the programs have always used
// them, carried over local sockets in a small fixed frame.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

namespace platform {

// The standard messages the layer itself understands, with their customary numbers.
constexpr quint32 WM_SIZE = 0x0005;
constexpr quint32 WM_ACTIVATE = 0x0006;
constexpr quint32 WM_CLOSE = 0x0010;
constexpr quint32 WM_SYSCOMMAND = 0x0112;
constexpr quint32 WM_USER = 0x0400;
constexpr qint32 SIZE_RESTORED = 0;
constexpr qint32 WA_ACTIVE = 1;
constexpr qint32 SC_RESTORE = 0xF120;

struct WindowMessage {
    quint32 msg = 0;
    qint32 wParam = 0;
    qint32 lParam = 0;
    bool operator==(const WindowMessage&) const = default;
};

enum class Delivery : quint8 { Send = 1, Post = 2 };

struct MessageRequest {
    Delivery delivery = Delivery::Send;
    WindowMessage message;
};

// Frame: "VMS1", delivery, message, WParam, LParam (little-endian); a sent message is answered by
// its 32-bit result.
constexpr qsizetype RequestFrameSize = 17;
constexpr qsizetype ReplyFrameSize = 4;

QByteArray EncodeRequest(const MessageRequest& request);
// nullopt for anything but a whole, well-formed frame.
std::optional<MessageRequest> DecodeRequest(QByteArrayView frame);
QByteArray EncodeReply(qint32 result);
qint32 DecodeReply(QByteArrayView frame);

}  // namespace platform
