/*
 * Both functions cut a text into views of its own characters, so the fragments are usable only
 * while that storage lives; they differ in how the next cut is found.
 */
#include "script/utils/split.hpp"

#include "script/utils/record_list_cut.hpp"

namespace arpg::script::utils {

std::vector<std::string_view> splitString(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> fragments;
  if (separator.empty()) {
    fragments.push_back(text);
    return fragments;
  }
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      fragments.push_back(text.substr(start));
      return fragments;
    }
    // Two separators in a row give an empty view: "a;;b" cut at ";" yields "a", "" and "b".
    fragments.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

std::vector<std::string_view> splitRecordList(std::string_view text, char separator) {
  std::vector<std::string_view> fragments;
  RecordListCutter cutter(text, separator);
  for (std::size_t from = 0;;) {
    const std::size_t at = cutter.cut(from);
    fragments.push_back(text.substr(from, at - from));
    // A cut at the text's size means that no separator is left.
    if (at == text.size())
      return fragments;
    from = at + 1;
  }
}

}  // namespace arpg::script::utils
