#pragma once

#include <cstddef>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace arpg::content {

// The rows of one content file, in file order, found by id. Made once and never changed, so
// one set can be shared by every state and thread that reads it.
template <class Row>
class RowSet {
 public:
  RowSet() = default;

  // Answers false, keeping nothing, when a row of `id` is already in the set.
  bool add(double id, Row row) {
    if (!index_.try_emplace(id, rows_.size()).second)
      return false;
    rows_.push_back(std::move(row));
    return true;
  }

  const Row* find(double id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &rows_[it->second];
  }
  std::span<const Row> rows() const { return rows_; }
  std::size_t size() const { return rows_.size(); }

 private:
  std::vector<Row> rows_;
  std::unordered_map<double, std::size_t> index_;
};

}  // namespace arpg::content
