#include "runtime/handle_table.hpp"

#include <limits>

namespace arpg::runtime {

HandleTable::HandleTable(std::uint32_t firstGeneration) : firstGeneration_(firstGeneration) {}

HandleTable::~HandleTable() {
  for (std::atomic<Slot*>& bucket : buckets_)
    delete[] bucket.load(std::memory_order_relaxed);
}

std::size_t HandleTable::liveCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return live_;
}

std::size_t HandleTable::slotCount() const {
  std::lock_guard<std::mutex> hold(lock_);
  return slotCount_;
}

// The position of the entry of (object, tag), or of the empty entry where it would go.
std::size_t HandleTable::find(const void* object, const void* tag) const {
  std::size_t mask = entries_.size() - 1;
  for (std::size_t i = home(object, tag);; i = (i + 1) & mask) {
    const Entry& e = entries_[i];
    if (!e.object || (e.object == object && e.tag == tag))
      return i;
  }
}

void HandleTable::grow() {
  std::vector<Entry> old = std::move(entries_);
  std::size_t size = old.empty() ? 64 : old.size() * 2;
  entries_.assign(size, Entry{});
  shift_ = 64;
  for (std::size_t s = size; s > 1; s >>= 1)
    --shift_;
  for (const Entry& e : old) {
    if (e.object)
      entries_[find(e.object, e.tag)] = e;
  }
}

// A slot never used before, its bucket made when it is the bucket's first; false when every
// index a handle can name is taken.
bool HandleTable::newSlot(std::uint32_t& made) {
  if (slotCount_ == std::numeric_limits<std::uint32_t>::max())
    return false;
  std::uint32_t index = slotCount_ + 1;
  if (!slotAt(index)) {
    std::uint64_t at = std::uint64_t{index} - 1 + kFirstBucket;
    auto bucket = static_cast<unsigned>(std::bit_width(at)) - 1 - kFirstBucketBits;
    buckets_[bucket].store(new Slot[kFirstBucket << bucket], std::memory_order_release);
  }
  slotAt(index)->generation.store(firstGeneration_, std::memory_order_relaxed);
  made = slotCount_++;
  return true;
}

HostHandle HandleTable::issue(void* object, const void* tag) {
  if (!object)
    return HostHandle{};
  std::lock_guard<std::mutex> hold(lock_);
  if ((live_ + 1) * 2 > entries_.size())
    grow();
  Entry& e = entries_[find(object, tag)];
  if (!e.object) {
    std::uint32_t at = 0;
    if (!free_.empty()) {
      at = free_.back();
      free_.pop_back();
    } else if (!newSlot(at)) {
      return HostHandle{};
    }
    e.object = object;
    e.tag = tag;
    e.slot = at;
    ++live_;
    Slot& s = *slotAt(at + 1);
    s.tag.store(tag, std::memory_order_relaxed);
    s.object.store(object, std::memory_order_relaxed);
  }
  // Slot indexes start at 1 in a handle: the zero handle is no object.
  return HostHandle{e.slot + 1, slotAt(e.slot + 1)->generation.load(std::memory_order_relaxed)};
}

void HandleTable::retire(const void* object, const void* tag) {
  if (!object)
    return;
  std::lock_guard<std::mutex> hold(lock_);
  if (entries_.empty())
    return;
  std::size_t i = find(object, tag);
  if (!entries_[i].object)
    return;
  std::uint32_t at = entries_[i].slot;
  Slot& s = *slotAt(at + 1);
  std::uint32_t generation = s.generation.load(std::memory_order_relaxed);
  // At the last generation the slot is retired for good: its handles keep answering no object,
  // since no object comes to it again.
  bool last = generation == std::numeric_limits<std::uint32_t>::max();
  if (!last)
    s.generation.store(generation + 1, std::memory_order_relaxed);
  s.object.store(nullptr, std::memory_order_relaxed);
  s.tag.store(nullptr, std::memory_order_relaxed);
  if (!last)
    free_.push_back(at);
  --live_;
  retirements_.store(retirements_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  // Entries after the hole that could have gone into it move back, so that every probe still
  // meets its entry before an empty one.
  std::size_t mask = entries_.size() - 1;
  for (std::size_t j = (i + 1) & mask; entries_[j].object; j = (j + 1) & mask) {
    std::size_t k = home(entries_[j].object, entries_[j].tag);
    bool movable = i <= j ? (k <= i || k > j) : (k <= i && k > j);
    if (movable) {
      entries_[i] = entries_[j];
      i = j;
    }
  }
  entries_[i] = Entry{};
}

}  // namespace arpg::runtime
