#ifndef ZANTO_NETWORK_DATAGRAM_BATCH_H
#define ZANTO_NETWORK_DATAGRAM_BATCH_H

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace zanto {

/// Room for the datagrams one system call reads at once, each with its
/// sender, handed out one at a time in the order they arrived. All room is
/// taken at construction: reading and handing out allocate nothing. Each slot
/// starts on a page of its own and is left untouched, so a slot costs memory
/// only for the pages the datagrams read into it reach.
class DatagramBatch {
public:
  /// A datagram as read: its first bytes, its whole length as sent (above
  /// capacity() when the room cut it) and who sent it.
  struct Datagram {
    const char *bytes;
    std::size_t length;
    sockaddr_in sender;
  };

  /// At least one slot of at least one byte.
  DatagramBatch(int slots, std::size_t capacity);

  DatagramBatch(const DatagramBatch &) = delete;
  DatagramBatch &operator=(const DatagramBatch &) = delete;

  int slots() const { return static_cast<int>(headers_.size()); }
  /// Bytes kept of each datagram.
  std::size_t capacity() const { return capacity_; }

  /// Forgets what is left of the last read and reads what is waiting on the
  /// non-blocking descriptor, up to slots() datagrams, in one call: the count
  /// read, or -1 with errno set (EAGAIN or EWOULDBLOCK when nothing waits).
  int read(int descriptor);
  /// The next datagram of the last read; none once all are handed out.
  std::optional<Datagram> next();
  /// The bytes of the datagram next() handed out last (capacity() of room).
  const char *lastBytes() const { return storage_.get() + last_ * stride_; }
  /// Datagrams read and not yet handed out.
  bool hasPending() const { return next_ < count_; }
  /// True once every datagram of a read that left slots free is handed out:
  /// when that read ended, nothing more was queued.
  bool isDrainedShort() const { return count_ > 0 && count_ < slots() && next_ == count_; }
  /// Forgets the last read, so that nothing is pending or drained.
  void clear();

private:
  struct FreeStorage {
    void operator()(char *storage) const;
  };

  std::size_t capacity_;
  std::size_t stride_;
  std::unique_ptr<char, FreeStorage> storage_;
  std::vector<iovec> vectors_;
  std::vector<sockaddr_in> senders_;
  std::vector<mmsghdr> headers_;
  int count_;
  int next_;
  std::size_t last_;
};

} // namespace zanto

#endif
