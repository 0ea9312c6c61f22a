/*
 * Reads a talent grid from its text form and converts between cell coordinates and node ids. The
 * parser descends from the list to rows to numbers, moving one position forward through the text,
 * and the first break of the grammar throws. Node ids are parsed separately, and a malformed one
 * gives nothing instead of throwing.
 */
#include "src/model/talentLayout.h"

#include <cctype>

// Coordinates count from 1 and the row is indexed first: in "{{0,3,0},{6,2,11}}" column 2, row 1
// is 3. Checking x against the first row's width is enough because the parser keeps all rows
// equally long.
std::optional<int> TalentLayout::kindAt(int x, int y) const {
  if (y < 1 || y > height() || x < 1 || x > width()) return std::nullopt;
  return rows[y - 1][x - 1];
}

namespace {

// Keeps a view of the text, which must outlive the parser, and serves for one parse since pos_
// never goes back.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  TalentLayout parse() {
    TalentLayout layout;
    expect('{', "expected '{' at the start of the list");
    do {
      skipSpace();
      // Without this, the comma in "{{0},}" would demand another row. The test for existing rows
      // makes "{}" fail.
      if (peek() == '}' && !layout.rows.empty()) break;  // comma after the last row
      layout.rows.push_back(row());
      if (layout.rows.back().size() != layout.rows.front().size())
        fail("row " + std::to_string(layout.rows.size()) + " has " + std::to_string(layout.rows.back().size()) +
             " values, the first row " + std::to_string(layout.rows.front().size()));
    } while (accept(','));
    expect('}', "expected ',' or '}' after a row");
    skipSpace();
    if (pos_ != s_.size()) fail("unexpected text after the list");
    return layout;
  }

 private:
  std::vector<int> row() {
    std::vector<int> values;
    expect('{', "expected '{' at the start of a row");
    do {
      skipSpace();
      if (peek() == '}' && !values.empty()) break;  // comma after the last value
      values.push_back(number());
    } while (accept(','));
    expect('}', "expected ',' or '}' after a value");
    return values;
  }

  int number() {
    skipSpace();
    // A sign, a letter and the end of the text all stop here, so negative numbers are refused.
    if (!std::isdigit(static_cast<unsigned char>(peek()))) fail("expected a number");
    long value = 0;
    while (std::isdigit(static_cast<unsigned char>(peek()))) {
      value = value * 10 + (s_[pos_] - '0');
      // For "999" the value goes 9, then 99 cut to 37, then 379 cut to 37, and the check after the
      // loop refuses it.
      if (value > TALENT_KIND_MAX) value = TALENT_KIND_MAX + 1;  // stays out of range, never overflows
      ++pos_;
    }
    if (value > TALENT_KIND_MAX) fail("a number outside 0 to " + std::to_string(TALENT_KIND_MAX));
    return static_cast<int>(value);
  }

  void skipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }
  // At the end of the text this gives '\0', which is no digit and no token, so the loops stop
  // there without a bounds check of their own.
  char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
  // Whitespace is skipped even when c doesn't follow, but c itself is consumed only on a match.
  bool accept(char c) {
    skipSpace();
    if (peek() != c) return false;
    ++pos_;
    return true;
  }
  void expect(char c, const char* what) {
    if (!accept(c)) fail(what);
  }
  [[noreturn]] void fail(const std::string& reason) const {
    throw TalentLayoutError("Error loading table string: " + reason + " at position " + std::to_string(pos_ + 1));
  }

  std::string_view s_;
  size_t pos_ = 0;
};

// Moves pos past the digits it reads. Up to nine digits fit an int, and a tenth refuses the id.
std::optional<int> digits(std::string_view s, size_t& pos) {
  const size_t start = pos;
  long v = 0;
  while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
    if (pos - start >= 9) return std::nullopt;  // no grid is that large
    v = v * 10 + (s[pos] - '0');
    ++pos;
  }
  if (pos == start) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

TalentLayout parseTalentLayout(std::string_view text) { return Parser(text).parse(); }

std::string talentNodeId(int x, int y) { return "x" + std::to_string(x) + "y" + std::to_string(y); }

// Checks the form only: "x0y5" and "x01y2" pass, the latter as column 1, row 2. Whether the cell
// exists is for kindAt to tell.
std::optional<std::pair<int, int>> parseTalentNodeId(std::string_view id) {
  size_t pos = 0;
  if (id.empty() || id[pos++] != 'x') return std::nullopt;
  const auto x = digits(id, pos);
  if (!x || pos >= id.size() || id[pos++] != 'y') return std::nullopt;
  const auto y = digits(id, pos);
  // Text left after the row number, as in "x3y4z", refuses the id.
  if (!y || pos != id.size()) return std::nullopt;
  return std::pair{*x, *y};
}
