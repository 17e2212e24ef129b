#include "zanto/network/datagram_batch.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace zanto {

namespace {

std::size_t pageSize() {
  const long size = ::sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

/// capacity rounded up to whole pages.
std::size_t slotStride(std::size_t capacity) {
  const std::size_t page = pageSize();
  return (capacity + page - 1) / page * page;
}

char *allocatePages(std::size_t size) {
  void *storage = std::aligned_alloc(pageSize(), size);
  if (storage == nullptr) {
    throw std::bad_alloc();
  }
  return static_cast<char *>(storage);
}

} // namespace

void DatagramBatch::FreeStorage::operator()(char *storage) const {
  std::free(storage);
}

DatagramBatch::DatagramBatch(int slots, std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)), stride_(slotStride(capacity_)),
      // Left uninitialised: only bytes the system wrote are ever read.
      storage_(allocatePages(static_cast<std::size_t>(std::max(slots, 1)) * stride_)),
      vectors_(static_cast<std::size_t>(std::max(slots, 1))), senders_(vectors_.size()),
      headers_(vectors_.size()), count_(0), next_(0), last_(0) {
  for (std::size_t slot = 0; slot < headers_.size(); ++slot) {
    vectors_[slot].iov_base = storage_.get() + slot * stride_;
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
