/*
 * Lists the code points for the font, split into those it must have and those it may lack.
 */
#include "charset.h"

namespace fontgen {

std::vector<uint32_t> requiredCharacters() {
  std::vector<uint32_t> cps;
  // Stops before 0x7F, which is a control character.
  for (uint32_t c = 0x20; c < 0x7F; ++c) cps.push_back(c);
  // This range holds 64 letters in code order, but Ё and ё lie outside it and are added below with
  // the Ukrainian letters.
  for (uint32_t c = 0x410; c <= 0x44F; ++c) cps.push_back(c);  // А..я
  for (uint32_t c : {0x401u, 0x451u,    // Ё ё
                     0x404u, 0x454u,    // Є є
                     0x406u, 0x456u,    // І і
                     0x407u, 0x457u,    // Ї ї
                     0x490u, 0x491u,    // Ґ ґ
                     0x2019u, 0x2BCu,   // ’ ʼ
                     0xABu, 0xBBu,      // « »
                     0x2014u, 0x2013u,  // — –
                     0x2026u, 0x2116u,  // … №
                     0x201Cu, 0x201Du})  // “ ”
    cps.push_back(c);
  return cps;
}

std::vector<uint32_t> optionalCharacters() {
  // no-break space, ‘ „ © ° × • − ·
  return {0xA0, 0x2018, 0x201E, 0xA9, 0xB0, 0xD7, 0x2022, 0x2212, 0xB7};
}

}  // namespace fontgen
