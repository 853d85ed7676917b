// Windows: the two steps of telling who is at the other end of a loopback
// connection, which peerIsSameUser takes; here for their tests.
#pragma once
#include <optional>

namespace velorin::platform {

// The process that owns the other end of an accepted loopback connection,
// by the system's table of TCP connections; nullopt when the table has no
// such row. (Wine's rows name process 0: it keeps no owners.)
std::optional<unsigned long> connectionOwner(long long socket);

// Whether the process runs as the same user as this one, by the users of
// their tokens; false when it cannot be opened (another user's, or gone).
bool runsAsThisUser(unsigned long pid);

}  // namespace velorin::platform
