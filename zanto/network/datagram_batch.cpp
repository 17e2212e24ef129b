#include "zanto/network/datagram_batch.h"

#include <algorithm>
#include <cstring>

namespace zanto {

DatagramBatch::DatagramBatch(int slots, std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)),
      // Left uninitialised: only bytes the system wrote are ever read, so the
      // pages of slots no read reaches are never touched.
      storage_(new char[static_cast<std::size_t>(std::max(slots, 1)) * capacity_]),
      vectors_(static_cast<std::size_t>(std::max(slots, 1))), senders_(vectors_.size()),
      headers_(vectors_.size()), count_(0), next_(0), last_(0) {
  for (std::size_t slot = 0; slot < headers_.size(); ++slot) {
    vectors_[slot].iov_base = storage_.get() + slot * capacity_;
    vectors_[slot].iov_len = capacity_;
    std::memset(&headers_[slot], 0, sizeof(headers_[slot]));
    headers_[slot].msg_hdr.msg_name = &senders_[slot];
    headers_[slot].msg_hdr.msg_iov = &vectors_[slot];
    headers_[slot].msg_hdr.msg_iovlen = 1;
  }
}

int DatagramBatch::read(int descriptor) {
  clear();
  for (mmsghdr &header : headers_) {
    // The call writes back how much of the sender's address it filled.
    header.msg_hdr.msg_namelen = sizeof(sockaddr_in);
  }
  // With MSG_TRUNC each length is the datagram's whole length, so that a
  // datagram cut to fit its slot is told from a whole one.
  const int count = ::recvmmsg(descriptor, headers_.data(), static_cast<unsigned>(headers_.size()),
                               MSG_TRUNC, nullptr);
  if (count > 0) {
    count_ = count;
  }
  return count;
}

std::optional<DatagramBatch::Datagram> DatagramBatch::next() {
  if (!hasPending()) {
    return std::nullopt;
  }
  const std::size_t slot = static_cast<std::size_t>(next_++);
  last_ = slot;
  sockaddr_in sender;
  std::memset(&sender, 0, sizeof(sender));
  std::memcpy(&sender, &senders_[slot],
              std::min<std::size_t>(headers_[slot].msg_hdr.msg_namelen, sizeof(sender)));
  return Datagram{static_cast<const char *>(vectors_[slot].iov_base), headers_[slot].msg_len,
                  sender};
}

void DatagramBatch::clear() {
  count_ = 0;
  next_ = 0;
}

} // namespace zanto
