#pragma once
#include <cstdint>
#include <optional>

// The frame clock: milliseconds on the platform timer since the previous reading.
// It is never reset, so a pause between readings comes back whole in the next one.
class DeltaTime {
 public:
  // 0 on the first call.
  double getTime();

 private:
  std::optional<int64_t> last_;
};

inline DeltaTime deltaTime;
