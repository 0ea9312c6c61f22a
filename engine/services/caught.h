#pragma once
#include <cerrno>
#include <exception>
#include <system_error>

namespace engine {

// Runs file work that gives 0 or an errno on a thread of its own: whatever it throws
// (a library's filesystem_error, a failed allocation) becomes an errno too, so no
// exception ends the process from there.
template <class Work>
int errnoOrCaught(Work&& work) noexcept {
  try {
    return work();
  } catch (const std::system_error& e) {
    return e.code().value() != 0 ? e.code().value() : EIO;
  } catch (...) {
    return EIO;
  }
}

}  // namespace engine
