/*
 * Passes one flag, program_turn_, between two threads under a mutex and a condition variable.
 * HandOver and HandBack mirror each other: each flips the flag, wakes the other side and sleeps
 * until the flag flips back.
 */
#include "toolkit/sim/sim_turns.h"

#include <stdexcept>
#include <utility>

namespace kirametoro {

void TurnTaking::Start(std::function<void()> program) {
  if (thread_.joinable()) throw std::logic_error("the program is already running");
  thread_ = std::thread([this, program = std::move(program)] {
    {
      std::unique_lock lock(mutex_);
      turn_changed_.wait(lock, [this] { return program_turn_; });
    }
    try {
      program();
    } catch (...) {
      // An exception leaving the thread function would end the whole process, so it is kept for
      // the test side to take.
      failure_ = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    finished_ = true;
    program_turn_ = false;
    turn_changed_.notify_all();
  });
}

void TurnTaking::HandOver() {
  if (finished_) return;
  std::unique_lock lock(mutex_);
  program_turn_ = true;
  turn_changed_.notify_all();
  turn_changed_.wait(lock, [this] { return !program_turn_; });
}

void TurnTaking::HandBack() {
  std::unique_lock lock(mutex_);
  program_turn_ = false;
  turn_changed_.notify_all();
  turn_changed_.wait(lock, [this] { return program_turn_; });
}

std::exception_ptr TurnTaking::TakeFailure() { return std::exchange(failure_, nullptr); }

}  // namespace kirametoro
