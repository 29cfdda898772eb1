#pragma once

#include "server/app/messages/user_messages.h"
#include "server/app/state/server_state.h"

namespace app {

/// Gives the history and feed folders their trailing separator, writes "pb.cfg" with them, and lists the
/// feeds of the feed folder.
void RefreshFeedList(ServerState& state, UserMessages& messages);

/// The viewer table's start values for the served slots: nothing requested, no uniq seen, not loading.
void PrepareViewerSlots(Viewers& viewers);

}  // namespace app
