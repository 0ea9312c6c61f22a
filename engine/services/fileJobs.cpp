#include "engine/services/fileJobs.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/caught.h"

namespace engine {

struct FileJobs::Worker {
  struct Job {
    std::function<int()> work;
    std::function<void(int)> done;
    int error = 0;
  };
  std::mutex m;
  std::condition_variable cv;
  std::deque<Job> queue;
  std::vector<Job> finished;
  bool busy = false, stop = false;
  // Declared last, because members are built in order and run() uses the others at once.
  std::thread thread{[this] { run(); }};

  void run() {
    std::unique_lock<std::mutex> l(m);
    for (;;) {
      cv.wait(l, [&] { return stop || !queue.empty(); });
      if (queue.empty()) return;
      Job job = std::move(queue.front());
      queue.pop_front();
      busy = true;
      l.unlock();
      job.error = job.work ? errnoOrCaught(job.work) : 0;
      l.lock();
      finished.push_back(std::move(job));
      busy = false;
      cv.notify_all();
    }
  }
};

FileJobs::FileJobs() : worker_(new Worker) {}

FileJobs::~FileJobs() {
  {
    std::lock_guard<std::mutex> l(worker_->m);
    worker_->stop = true;
  }
  worker_->cv.notify_all();
  worker_->thread.join();  // what was posted is done first
  delete worker_;
}

void FileJobs::post(std::function<int()> work, std::function<void(int)> done) {
  {
    std::lock_guard<std::mutex> l(worker_->m);
    worker_->queue.push_back({std::move(work), std::move(done)});
  }
  worker_->cv.notify_all();
}

void FileJobs::poll() {
  std::vector<Worker::Job> finished;
  {
    std::lock_guard<std::mutex> l(worker_->m);
    // The callbacks run after the lock is gone, so a done may call post() without a deadlock.
    finished.swap(worker_->finished);
  }
  for (auto& job : finished)
    if (job.done) job.done(job.error);
}

void FileJobs::waitForWork() {
  std::unique_lock<std::mutex> l(worker_->m);
  worker_->cv.wait(l, [&] { return worker_->queue.empty() && !worker_->busy; });
}

void FileJobs::settle() {
  waitForWork();
  poll();
}

FileJobs& fileJobs() {
  static auto* instance = [] {
    auto* jobs = new FileJobs;
    std::atexit([] { fileJobs().waitForWork(); });
    return jobs;
  }();
  return *instance;
}

}  // namespace engine
