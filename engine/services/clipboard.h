#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// Where the text really goes: the system clipboard in the window build, memory in the
// headless one. Without a backend the clipboard is empty and says so once.
class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  virtual bool setText(const std::string& text) = 0;
  virtual std::optional<std::string> text() = 0;  // nothing when empty or not text
};

class Clipboard {
 public:
  using Answer = std::function<void(std::optional<std::string>)>;

  void setBackend(std::unique_ptr<ClipboardBackend> backend) { backend_ = std::move(backend); }
  ClipboardBackend* backend() const { return backend_.get(); }

  bool setText(const std::string& text);
  // Asks for the clipboard's text. The answer comes on a later frame and is dropped
  // when the receiver is gone by then (a closed window must not be written to).
  void getText(std::weak_ptr<const void> receiver, Answer answer);
  // The same with any test of life, asked when the answer is due (display objects
  // pass one that reads their Handle, since a removed object may still be held).
  void getText(std::function<bool()> stillThere, Answer answer);
  // For callers with nothing that can go away.
  void getText(Answer answer);

 private:
  std::unique_ptr<ClipboardBackend> backend_;
  bool warned_ = false;
};

Clipboard& clipboard();

}  // namespace engine
