/*
 * Reads the peer's credentials with SO_PEERCRED and allows a peer only when its user id is known
 * and equals the given one.
 */
#include "platform/ipc/peercred.h"

#include <sys/socket.h>

namespace platform {

std::optional<uid_t> PeerUid(int socketDescriptor)
{
    struct ucred cred {};
    socklen_t size = sizeof cred;
    if (socketDescriptor < 0 || ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0
        || size != sizeof cred)
        return std::nullopt;
    return cred.uid;
}

bool PeerAllowed(std::optional<uid_t> peer, uid_t self)
{
    return peer && *peer == self;
}

}  // namespace platform
