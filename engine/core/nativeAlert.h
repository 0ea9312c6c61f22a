#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A modal message box with buttons, drawn by the engine above everything (the desktop
// has no native one worth using). The callback gets the number of the button pressed,
// counting from 1, or 0 when the alert was cancelled by the program. Alerts shown while
// one is open wait their turn. Every alert is recorded, for tests.
class NativeAlert {
 public:
  using Id = uint64_t;
  using Callback = std::function<void(int index)>;

  struct Record {
    Id id = 0;
    std::string title, message;
    std::vector<std::string> buttons;
    int pressed = -1;  // -1 while open or waiting; then the index given to the callback
  };

  // No buttons gives one "OK".
  static Id show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                 Callback callback = {});
  static void cancel(Id id);
  // Presses a button of the alert on screen, as a tap on it would; false when none.
  static bool press(int index);

  static bool isOpen();             // an alert is on screen
  static const Record* current();   // the one on screen, or nullptr
  static const std::vector<Record>& history();
  static void clearHistory();
};

}  // namespace engine
