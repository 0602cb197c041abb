#pragma once

#include <vector>

#include "runtime/table.hpp"
#include "runtime/value.hpp"

namespace arpg::script::config {

// The three ways in which readers find the rows of a data table. Each hands out the rows
// themselves, never copies: the tables are written once at start-up and only read afterwards.

// By key: the row stored under `key`, or null when there is none.
runtime::TablePtr rowByKey(const runtime::Table& table, double key);

// Key walk: the rows under keys 1, 2, 3 ... in key order, stopping at the first key that has
// no row, so rows beyond a gap are never visited; yields the rows for which `keep` holds.
template <class Keep>
std::vector<runtime::TablePtr> keyWalk(const runtime::Table& table, Keep&& keep) {
  std::vector<runtime::TablePtr> rows;
  for (double key = 1;; ++key) {
    runtime::TablePtr row = rowByKey(table, key);
    if (!row)
      break;
    if (keep(*row))
      rows.push_back(std::move(row));
  }
  return rows;
}

// Every row under keys 1, 2, 3 ... up to the first gap: the seven-day days read in order.
std::vector<runtime::TablePtr> keyWalk(const runtime::Table& table);

// Full scan: every row once, in no order a reader may rely on; a reader that needs an order
// sorts the matches itself.
template <class Keep>
std::vector<runtime::TablePtr> fullScan(const runtime::Table& table, Keep&& keep) {
  std::vector<runtime::TablePtr> rows;
  table.forEach([&](const runtime::Value&, const runtime::Value& value) {
    if (value.isTable() && keep(*value.table()))
      rows.push_back(value.table());
  });
  return rows;
}

}  // namespace arpg::script::config
