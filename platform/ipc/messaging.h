// The sending end: finding a window class, sending (waiting for the answer while this process keeps
// serving its own messages, so A sending to B sending back to A completes) and posting.
#pragma once

#include "platform/ipc/windowmessage.h"

#include <QString>

#include <optional>

namespace platform {

// A window found by its class; empty when none was found.
struct WindowHandle {
    QString className;
    explicit operator bool() const { return !className.isEmpty(); }
};

// Waits of the layer: for the answer to a sent message, and for a program that was just started
// (or is starting) to open its endpoint. Tests shorten them.
struct MessageTimeouts {
    int sendMs = 10000;
    int startMs = 15000;
};
MessageTimeouts GetMessageTimeouts();
void SetMessageTimeouts(const MessageTimeouts& timeouts);

// The window of that class when a process of this user answers on it.
WindowHandle FindWindow(const QString& className);

// Delivers the message and waits for the receiver's answer; nullopt when the window is gone, refuses
// the connection or does not answer within the send time-out.
std::optional<qint32> SendMessage(const WindowHandle& window, quint32 msg, qint32 wParam, qint32 lParam);

// Delivers the message without waiting for it to be handled; false when it could not be delivered.
bool PostMessage(const WindowHandle& window, quint32 msg, qint32 wParam, qint32 lParam);

// Brings that program's window to the front: the receiver restores and raises its own window, as
// no other process may do so on every display server.
void ActivateWindow(const WindowHandle& window);

// For a second start of a single-instance program: waits (up to the start time-out) for the running
// instance of the class to answer, restores and activates it. False when none answered.
bool BringRunningInstanceToFront(const QString& className);

// Keeps this process's windows and endpoints served for up to ms milliseconds.
void ProcessMessagesFor(int ms);

}  // namespace platform
