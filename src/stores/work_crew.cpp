#include "stores/work_crew.h"

#include <algorithm>
#include <system_error>

namespace kestrove {
namespace {

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

constexpr int kPauses = 64;
constexpr int kYields = 4096;  // a millisecond or so

}  // namespace

WorkCrew::WorkCrew(std::size_t helpers) {
  threads_.reserve(helpers);
  try {
    while (threads_.size() < helpers) {
      const std::size_t index = threads_.size();
      threads_.emplace_back([this, index] { Serve(index); });
    }
  } catch (const std::system_error&) {
    // The threads made so far serve.
  }
}

WorkCrew::~WorkCrew() {
  if (threads_.empty()) return;
  AwaitSpinning(finished_, [this] { return running_.load() == 0; });
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  started_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

std::size_t WorkCrew::HelpersFor(std::size_t most) {
  const std::size_t processors = std::thread::hardware_concurrency();
  return std::min(most, processors > 1 ? processors - 1 : 0);
}

template <class Done>
void WorkCrew::AwaitSpinning(std::condition_variable& wake, Done&& done) {
  for (int i = 0; i < kPauses; ++i) {
    if (done()) return;
    Pause();
  }
  // Then giving way, so that on a machine with more threads than processors
  // the thread waited for gets to run.
  for (int i = 0; i < kYields; ++i) {
    if (done()) return;
    std::this_thread::yield();
  }
  std::unique_lock lock(mutex_);
  wake.wait(lock, done);
}

void WorkCrew::Start(const std::function<void(std::size_t)>& share, std::size_t count) {
  share_ = &share;
  count_ = count;
  if (threads_.empty()) return;
  // Every helper answers every step, those without a share too: the step
  // after it cannot begin while one may still read this one's share.
  running_ = threads_.size();
  {
    // Under the lock, so that a helper about to sleep sees the step or is
    // woken by the call below.
    const std::lock_guard lock(mutex_);
    error_ = nullptr;
    ++step_;
  }
  started_.notify_all();
}

void WorkCrew::Wait() {
  if (threads_.empty()) {
    const std::function<void(std::size_t)>* share = share_;
    share_ = nullptr;
    for (std::size_t i = 0; share && i < count_; ++i) (*share)(i);
    return;
  }
  AwaitSpinning(finished_, [this] { return running_.load() == 0; });
  std::exception_ptr error;
  {
    const std::lock_guard lock(mutex_);
    error.swap(error_);
  }
  if (error) std::rethrow_exception(error);
}

void WorkCrew::Serve(std::size_t index) {
  std::uint64_t served = 0;  // the last step this thread looked at
  for (;;) {
    AwaitSpinning(started_, [&] { return ending_.load() || step_.load() != served; });
    if (ending_) return;
    served = step_;
    std::exception_ptr error;
    if (index < count_) {
      try {
        (*share_)(index);
      } catch (...) {
        error = std::current_exception();
      }
    }
    if (error) {
      const std::lock_guard lock(mutex_);
      if (!error_) error_ = error;
    }
    if (running_.fetch_sub(1) == 1) {
      // The lock orders this with a Wait about to sleep.
      { const std::lock_guard lock(mutex_); }
      finished_.notify_all();
    }
  }
}

}  // namespace kestrove
