#ifndef ZANTO_SUPPORT_SOCKET_QUEUE_H
#define ZANTO_SUPPORT_SOCKET_QUEUE_H

#include "support/udp_peer.h"

#include <string>
#include <vector>

namespace zanto {
namespace support {

/// This process's IPv4 socket bound to the local port; -1 when there is none.
int socketBoundTo(int port);

/// Bytes held in a socket's receive queue (with the system's own overhead);
/// -1 when unknown.
long queuedBytes(int descriptor);

/// Sends each datagram from peer to `to` and waits (at most two seconds
/// each) until it is queued on the receiving descriptor, so that a test
/// knows all of them wait there together. False when a send failed.
bool sendQueued(UdpPeer &peer, const UdpEndpoint &to, int descriptor,
                const std::vector<std::string> &datagrams);

/// The same for texts, each with its terminating zero byte.
bool sendTextsQueued(UdpPeer &peer, const UdpEndpoint &to, int descriptor,
                     const std::vector<std::string> &texts);

} // namespace support
} // namespace zanto

#endif
