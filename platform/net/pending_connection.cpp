#include "platform/net/pending_connection.h"

#include <unistd.h>

namespace platform::net {

// Closes the descriptor unless Release handed it on (then -1).
PendingConnection::~PendingConnection() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace platform::net
