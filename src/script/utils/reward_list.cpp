/*
 * Parses the delimited texts that describe rewards into number entries, and rebuilds the text form
 * that popups take. Lists are cut at ";" and then at ":" by one shared routine, which drops a bad
 * fragment with a log line and carries on; the public readers differ in how many fields they
 * expect and which they keep. The sign-in reward is a single comma-separated group and fails as a
 * whole. The standard-form check is a separate, stricter scan that converts nothing.
 */
#include "script/utils/reward_list.hpp"

#include <charconv>

namespace arpg::script::utils {

// The pieces are views into `text`, so its storage must outlive them. Empty pieces are kept:
// "a;b;" gives "a", "b" and "", and an empty text gives one empty piece.
std::vector<std::string_view> cutAt(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  for (;;) {
    std::size_t at = text.find(sep);
    if (at == std::string_view::npos) {
      out.push_back(text);
      return out;
    }
    out.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
}

// Blanks are trimmed by hand because from_chars does not skip them.
bool readNumber(std::string_view f, double& out) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!f.empty() && blank(f.front()))
    f.remove_prefix(1);
  while (!f.empty() && blank(f.back()))
    f.remove_suffix(1);
  if (f.empty())
    return false;
  auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), out);
  // The number must fill the whole field. For "12x" the answer is false although `out` has already
  // become 12, so callers must not use it after a failure.
  return ec == std::errc() && end == f.data() + f.size();
}

namespace {

bool isBlankFragment(std::string_view p) {
  return p.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Every non-empty ";" fragment as `width` numbers; a bad fragment is one line and skipped.
template <class F>
void forEachFragment(std::string_view text, std::size_t width, std::string_view what,
                     runtime::HostLog& log, F take) {
  for (std::string_view fragment : cutAt(text, ';')) {
    if (isBlankFragment(fragment))
      continue;
    std::vector<std::string_view> fields = cutAt(fragment, ':');
    // Room for the widest form, so `width` may be at most 4. The array lives for one fragment, and
    // `take` has to copy what it wants to keep.
    double v[4] = {0, 0, 0, 0};
    bool ok = fields.size() == width;
    for (std::size_t i = 0; ok && i < width; ++i)
      ok = readNumber(fields[i], v[i]);
    if (!ok) {
      log.write(std::string(what) + ": skipped the entry \"" + std::string(fragment) + "\"");
      continue;
    }
    take(v);
  }
}

// One number of the standard form at the start of `text`, taken off it.
bool takeNumber(std::string_view& text) {
  // Takes a run of digits and tells whether there was at least one. Both sides of a point need
  // one, so "3.25" and "-5" pass while ".5", "5.", "+5" and "1e3" do not.
  auto digits = [&text] {
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
      ++n;
    text.remove_prefix(n);
    return n > 0;
  };
  if (!text.empty() && text.front() == '-')
    text.remove_prefix(1);
  if (!digits())
    return false;
  if (text.empty() || text.front() != '.')
    return true;
  text.remove_prefix(1);
  return digits();
}

bool takeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c)
    return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

bool isStandardRewardList(std::string_view text) {
  while (!text.empty()) {
    // The order of the chain is the grammar, since each step takes its part off the front. The
    // last ";" is required: "0:1001:5;" passes, "0:1001:5" does not, and an empty text passes as a
    // list of no entries.
    if (!(takeNumber(text) && takeChar(text, ':') && takeNumber(text) && takeChar(text, ':') &&
          takeNumber(text) && takeChar(text, ';')))
      return false;
  }
  return true;
}

std::vector<RewardEntry> readRewardList(std::string_view text, runtime::HostLog& log) {
  std::vector<RewardEntry> out;
  forEachFragment(text, 3, "reward list", log, [&](const double* v) {
    out.push_back(RewardEntry{v[0], v[1], v[2]});
  });
  return out;
}

std::vector<RewardEntry> readCurrencyRewards(const runtime::Value& field, runtime::HostLog& log) {
  std::vector<RewardEntry> out;
  if (!field.isText())
    return out;  // the number 0: none
  forEachFragment(field.text(), 2, "currency rewards", log, [&](const double* v) {
    // The text gives no kind, so 0 is put in: "1000:50" becomes the entry 0, 1000, 50.
    out.push_back(RewardEntry{0, v[0], v[1]});
  });
  return out;
}

std::vector<RewardEntry> readClassFirstRewards(std::string_view text, runtime::HostLog& log) {
  std::vector<RewardEntry> out;
  forEachFragment(text, 4, "class-first reward list", log, [&](const double* v) {
    // The first of the four fields is checked as a number but then dropped: "3:0:1001:5" becomes
    // 0, 1001, 5.
    out.push_back(RewardEntry{v[1], v[2], v[3]});
  });
  return out;
}

std::string classFirstPopupText(std::string_view text) {
  std::string out;
  for (std::string_view fragment : cutAt(text, ';')) {
    if (isBlankFragment(fragment))
      continue;
    std::vector<std::string_view> f = cutAt(fragment, ':');
    // Only the field count is tested here, and a fragment that fails it is left out without a log
    // line. The fields are copied as written, so "3:0:1001:5" gives "0:1001:5;".
    if (f.size() != 4)
      continue;
    out.append(f[1]).append(":").append(f[2]).append(":").append(f[3]).append(";");
  }
  return out;
}

bool readSignInReward(std::string_view text, SignInReward& out, runtime::HostLog& log) {
  std::vector<std::string_view> f = cutAt(text, ',');
  double v[5];
  bool ok = f.size() == 5;
  for (std::size_t i = 0; ok && i < 5; ++i)
    ok = readNumber(f[i], v[i]);
  // `out` is written only after all five fields have been read, so a failure leaves the caller's
  // value as it was.
  if (!ok) {
    log.write("sign-in reward: not five numbers: \"" + std::string(text) + "\"");
    return false;
  }
  out.vip = v[0];
  out.multiple = v[1];
  out.reward = RewardEntry{v[2], v[3], v[4]};
  // Built from the fields and not from the parsed numbers, which keeps their spelling:
  // "1,2,0,1001,5" gives "0:1001:5;".
  out.popupText = std::string(f[2]) + ":" + std::string(f[3]) + ":" + std::string(f[4]) + ";";
  return true;
}

}  // namespace arpg::script::utils
