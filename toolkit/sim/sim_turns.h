// The test and the program take turns: the program runs on a thread of its own, but never at the
// same time as the test. The test hands the program the turn and waits until the program hands it
// back (it waits for a message with nothing due) or ends, so the test reads the program's state
// between events safely.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace kirametoro {

class TurnTaking {
 public:
  // Starts `program` on the program thread, which waits for its first turn.
  void Start(std::function<void()> program);
  bool Started() const { return thread_.joinable(); }
  bool Finished() const { return finished_; }
  // Test side: the program runs until it hands the turn back or ends.
  void HandOver();
  // Program side: the test runs until it hands the turn over again.
  void HandBack();
  // The exception the program ended with, once; null if none.
  std::exception_ptr TakeFailure();
  void Join() { thread_.join(); }

 private:
  std::mutex mutex_;
  std::condition_variable turn_changed_;
  bool program_turn_ = false;
  bool finished_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace kirametoro
