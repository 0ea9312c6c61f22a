#pragma once
#include <string>

// One class's experience and level.
struct SpecProgress {
  double exp = 0;  // not necessarily whole: experience is zone x a fractional multiplier
  int level = 1;
};

// One class's texts and icon, fetched once in the language of the run.
struct SpecInfo {
  std::string name;
  std::string info;
  std::string info_b;  // caption of the class bonus line
  std::string icon;
};
