// A few threads kept for the length of one job on a file, each running its
// share of a step while the thread that owns them reads on.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kestrove {

class WorkCrew {
 public:
  // Up to `helpers` threads; fewer when the system gives no more (none at
  // all is a crew whose steps run on the caller's thread, in Wait).
  explicit WorkCrew(std::size_t helpers);
  // Waits for a step still running, then ends the threads.
  ~WorkCrew();
  WorkCrew(const WorkCrew&) = delete;
  WorkCrew& operator=(const WorkCrew&) = delete;

  // How many shares a step may have.
  std::size_t Size() const { return threads_.empty() ? 1 : threads_.size(); }

  // Starts `share(i)` for each i below `count` (at most Size()) and returns
  // at once; `share` must live until Wait returns.
  void Start(const std::function<void(std::size_t)>& share, std::size_t count);
  // Waits for the step started last; throws what a share threw, if any.
  void Wait();

  // The helpers worth having on this machine for a job on a file: one per
  // processor but one, the reader's, and no more than `most`.
  static std::size_t HelpersFor(std::size_t most);

 private:
  void Serve(std::size_t index);
  // Spins a while for `done()`, then sleeps on `wake` until it holds: steps
  // follow each other within a millisecond or so, far sooner than a thread
  // put to sleep wakes up (under Wine above all), but a thread must not spin
  // through a long wait.
  template <class Done>
  void AwaitSpinning(std::condition_variable& wake, Done&& done);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable started_, finished_;
  // Set before step_ moves on, read after it has.
  const std::function<void(std::size_t)>* share_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::uint64_t> step_{0};   // counts the steps started
  std::atomic<std::size_t> running_{0};  // helpers not yet done with the step
  std::atomic<bool> ending_{false};
  std::exception_ptr error_;  // the first a share of the step threw; under mutex_
};

}  // namespace kestrove
