#pragma once
#include <string>
#include <string_view>

// The save code: Base64 of D + J, where J is a snapshot's JSON text and D the MD5
// hex digest of the export salt followed by J.
namespace exportCode {

std::string make(std::string_view json, std::string_view salt);

enum class Outcome {
  ok,              // json holds J, its digest matched
  notACode,        // no text, not Base64, or no digest in front of a JSON object
  digestMismatch,  // D does not belong to J under this salt
};

struct Opened {
  Outcome outcome = Outcome::notACode;
  std::string json;
};

// Characters outside the Base64 alphabet (blanks, line breaks) are dropped first.
Opened open(std::string_view code, std::string_view salt);

}  // namespace exportCode
