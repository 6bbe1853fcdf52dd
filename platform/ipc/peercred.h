// Who is at the other end of a local socket.
#pragma once

#include <optional>
#include <sys/types.h>

namespace platform {

// The user id of the process at the other end of a connected local socket; nullopt when unknown.
std::optional<uid_t> PeerUid(int socketDescriptor);

// Only processes of the same user may talk to each other's windows.
bool PeerAllowed(std::optional<uid_t> peer, uid_t self);

}  // namespace platform
