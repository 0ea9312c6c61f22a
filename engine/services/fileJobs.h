#pragma once
#include <functional>

namespace engine {

// File work done off the frame: jobs run one after the other on a thread of their
// own, and each one's outcome is handed back on the game's thread by poll(). A job's
// work may touch files only (no console, no game state): it may still run while the
// process ends.
class FileJobs {
 public:
  FileJobs();
  ~FileJobs();
  FileJobs(const FileJobs&) = delete;
  FileJobs& operator=(const FileJobs&) = delete;

  // work gives 0 or an errno; done hears it in a later poll() or settle().
  void post(std::function<int()> work, std::function<void(int error)> done);
  // Calls done for the jobs finished so far.
  void poll();
  // Waits for every job posted, then calls their done.
  void settle();
  // Waits for every job's work without calling done (the process is ending).
  void waitForWork();

 private:
  struct Worker;
  Worker* worker_;
};

// The game's one queue; never destroyed, and settled when the process ends normally.
FileJobs& fileJobs();

}  // namespace engine
