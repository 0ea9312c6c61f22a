#include "engine/store/journal.h"

#include <charconv>

#include "engine/services/appName.h"
#include "engine/services/digest.h"

namespace engine {
namespace {

// "<app> journal 1": the application's name, then the format's version.
std::string magic() { return appName() + " journal 1\n"; }

// A file name the store could have written: a plain name in its own folder, neither
// hidden (its temporaries) nor one of the journals themselves.
bool plainName(std::string_view n) {
  return !n.empty() && n[0] != '.' && n.find('/') == std::string_view::npos &&
         n.find('\n') == std::string_view::npos && n.find('\0') == std::string_view::npos &&
         n != kJournalNames[0] && n != kJournalNames[1];
}

bool digestLike(std::string_view d) {
  if (d == kNoFile) return true;
  if (d.size() != 32) return false;
  for (char c : d)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}
  // A last line without its newline counts as cut off and gives nothing.
  std::optional<std::string_view> line() {
    const size_t end = s_.find('\n', pos_);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view l = s_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return l;
  }
  std::optional<uint64_t> number() {
    auto l = line();
    uint64_t v = 0;
    if (!l || l->empty()) return std::nullopt;
    auto [p, ec] = std::from_chars(l->data(), l->data() + l->size(), v);
    // from_chars stops at the first non-digit, so "12x" is refused here, as is a value too large
    // for 64 bits.
    if (ec != std::errc() || p != l->data() + l->size()) return std::nullopt;
    return v;
  }
  std::optional<std::string_view> bytes(uint64_t n) {
    // Comparing n with the remaining length first keeps the subtraction from wrapping. One byte
    // must be left for the newline: with 5 bytes remaining, n can be at most 4.
    if (n > s_.size() - pos_ || s_.size() - pos_ - n < 1 || s_[pos_ + n] != '\n') return std::nullopt;
    std::string_view b = s_.substr(pos_, n);
    pos_ += n + 1;
    return b;
  }
  size_t pos() const { return pos_; }
  bool skip(std::string_view what) {
    if (s_.substr(pos_, what.size()) != what) return false;
    pos_ += what.size();
    return true;
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
};

}  // namespace

std::string contentDigest(std::string_view bytes) { return md5Hex(bytes); }

// Sequence 7 goes to store.journal.1 and 8 to store.journal.0, so a write never lands on its
// direct predecessor.
std::string journalName(uint64_t sequence) { return kJournalNames[sequence % 2]; }

// Lines of text with each file's bytes counted out, then the digest of all before it.
std::string encodeJournal(const Journal& j) {
  std::string out = magic();
  out += std::to_string(j.sequence) + "\n" + std::to_string(j.files.size()) + "\n";
  for (const auto& [name, e] : j.files) {
    std::string earlier;
    for (const auto& d : e.earlier) earlier += (earlier.empty() ? "" : " ") + d;
    out += name + "\n" + earlier + "\n" + std::to_string(e.data.size()) + "\n";
    out += e.data;
    out += "\n";
  }
  out += contentDigest(out) + "\n";
  return out;
}

std::optional<Journal> decodeJournal(std::string_view text) {
  Reader r(text);
  if (!r.skip(magic())) return std::nullopt;
  Journal j;
  auto seq = r.number();
  auto count = r.number();
  if (!seq || !count) return std::nullopt;
  j.sequence = *seq;
  for (uint64_t i = 0; i < *count; ++i) {
    auto name = r.line();
    auto earlierLine = r.line();
    auto size = r.number();
    if (!name || !earlierLine || !size || !plainName(*name)) return std::nullopt;
    std::vector<std::string> earlier;
    for (std::string_view rest = *earlierLine; !rest.empty();) {
      const size_t sp = rest.find(' ');
      const std::string_view d = rest.substr(0, sp);
      if (!digestLike(d)) return std::nullopt;
      earlier.emplace_back(d);
      rest = sp == std::string_view::npos ? std::string_view() : rest.substr(sp + 1);
      if (sp != std::string_view::npos && rest.empty()) return std::nullopt;
    }
    auto data = r.bytes(*size);
    if (!data) return std::nullopt;
    j.files[std::string(*name)] = {std::string(*data), std::move(earlier)};
  }
  const size_t bodyEnd = r.pos();
  auto digest = r.line();
  if (!digest || r.pos() != text.size()) return std::nullopt;
  if (*digest != contentDigest(text.substr(0, bodyEnd))) return std::nullopt;
  if (j.files.size() != *count) return std::nullopt;  // a name twice
  return j;
}

}  // namespace engine
