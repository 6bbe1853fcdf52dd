/*
 * EncodeRequest turns a delivery kind and a message into a frame of exactly RequestFrameSize
 * bytes, and DecodeRequest reads it back or gives nothing for a frame it refuses; replies have
 * their own encode and decode pair.
 */
#include "platform/ipc/windowmessage.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MessageFrameTest, RequestsRoundTrip)
{
    for (const MessageRequest& r : {MessageRequest{Delivery::Send, {0x402, -1, 10306}},
                                    MessageRequest{Delivery::Post, {0x404, 12, -1}},
                                    MessageRequest{Delivery::Send, {0x403, 1, 670524715}}}) {
        const QByteArray frame = EncodeRequest(r);
        ASSERT_EQ(frame.size(), RequestFrameSize);
        const auto back = DecodeRequest(frame);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->delivery, r.delivery);
        EXPECT_EQ(back->message, r.message);
    }
    EXPECT_EQ(DecodeReply(EncodeReply(-5)), -5);
}

TEST(MessageFrameTest, MalformedFramesAreRefused)
{
    const QByteArray good = EncodeRequest({Delivery::Send, {0x417, 0, 0}});
    QByteArray badMagic = good;
    badMagic[0] = 'X';
    QByteArray badDelivery = good;
    // Byte 4 set to 9, which the decoder does not accept as a delivery kind.
    badDelivery[4] = 9;
    // Frames of the wrong length are refused both ways: the first 16 bytes, and one byte over.
    for (const QByteArray& frame : {QByteArray(), good.left(16), good + 'x', badMagic, badDelivery})
        EXPECT_FALSE(DecodeRequest(frame)) << frame.toHex().toStdString();
}
