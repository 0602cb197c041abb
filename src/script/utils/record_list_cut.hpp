#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace arpg::script::utils {

// Where the fragments of a joined list of record literals end, one fragment after another.
//
// A separator inside a quoted text or inside braces does not cut: a record stays whole however
// many separators its texts hold, so a list of well-formed literals always cuts into exactly
// those literals and a player's name can never forge a record. Quotes and braces are taken as
// the record reader takes them (a backslash in a text makes the next byte part of it; a stray
// closing brace at the top is passed over).
//
// A fragment whose quote or brace never closes would hold every separator after it and take
// every later record with it. Such a broken record ends instead at the first separator after it
// that stands outside every quoted text that does close and outside every pair of braces that
// does close; the quotes and braces that never close hide no separator. So a broken record loses
// itself alone wherever the text allows, and a separator inside a sound record or a sound text
// after it still never cuts.
//
// The whole list is cut in time linear in its length: the first broken fragment settles the cuts
// of the rest of the text at once.
class RecordListCutter {
 public:
  RecordListCutter(std::string_view text, char separator) : text_(text), separator_(separator) {}

  // The end of the fragment that starts at `from`: the position of the separator that ends it,
  // or the text's size for the last fragment. `from` is 0 or one past the end given before.
  std::size_t cut(std::size_t from);
  // Whether a broken fragment has been met: the cuts of the rest of the text are then settled.
  bool settled() const { return settled_; }

 private:
  void settleRest(std::size_t from);

  std::string_view text_;
  char separator_;
  // Once a fragment was broken: the separators that cut the rest of the text, in order.
  bool settled_ = false;
  std::vector<std::size_t> ends_;
  std::size_t nextEnd_ = 0;
};

}  // namespace arpg::script::utils
