// A timer element: while enabled it runs OnTimer every Interval milliseconds through the loop.
#pragma once

#include <memory>
#include <string>

#include "toolkit/types.h"

namespace kirametoro {

class TForm;
class QueuedTimer;

class TTimer : public TObject {
 public:
  TTimer(TForm& owner, std::string name);
  ~TTimer() override;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  const std::string& Name() const { return name_; }
  bool Enabled() const { return enabled_; }
  // Enabling a timer that is already on changes nothing; its period is not restarted.
  void SetEnabled(bool enabled);
  void SetInterval(int interval_ms);

  TNotifyEvent OnTimer;

 private:
  friend class TForm;  // starts the timers once the form is realised
  void Update();

  TForm& owner_;
  std::string name_;
  bool enabled_ = true;
  int interval_ = 1000;
  bool running_ = false;
  std::unique_ptr<QueuedTimer> native_;
};

}  // namespace kirametoro
