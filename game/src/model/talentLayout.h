#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The talent grid: rows from top to bottom, each a list of node-kind numbers from
// left to right, all as long as the first. Columns and rows count from 1.
struct TalentLayout {
  std::vector<std::vector<int>> rows;

  int width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
  int height() const { return static_cast<int>(rows.size()); }
  // The kind at column x, row y; nothing outside the grid.
  std::optional<int> kindAt(int x, int y) const;
};

// A layout text that breaks the grammar; the message begins
// "Error loading table string: ".
struct TalentLayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr int TALENT_KIND_MAX = 36;

// Reads "{{0,3,0},{6,2,11},{0,13,0}}": a list of rows of whole numbers 0 to 36,
// whitespace around every token, a trailing comma allowed. Throws TalentLayoutError.
TalentLayout parseTalentLayout(std::string_view text);

// "x" + column + "y" + row.
std::string talentNodeId(int x, int y);
// Column and row of an id of the form x<digits>y<digits>; nothing otherwise.
std::optional<std::pair<int, int>> parseTalentNodeId(std::string_view id);
