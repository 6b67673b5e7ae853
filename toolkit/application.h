// The application object: the title of the taskbar entry, the forms, and the message loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/platform.h"

namespace kirametoro {

class TApplication {
 public:
  explicit TApplication(Platform& platform);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  Platform& GetPlatform() const { return platform_; }

  void SetTitle(std::string title);

  // Creates a form from its description; the first one becomes the main form. Its OnCreate has
  // run when this returns.
  template <class T>
  T* CreateForm() {
    auto form = std::make_unique<T>(*this);
    T* raw = form.get();
    forms_.push_back(std::move(form));
    if (main_form_ == nullptr) main_form_ = raw;
    raw->CreateNativeWindow();
    raw->DoCreate();
    return raw;
  }
  TForm* MainForm() const { return main_form_; }
  const std::vector<std::unique_ptr<TForm>>& Forms() const { return forms_; }

  // Shows the main form and dispatches messages until the application is told to end.
  void Run();
  // Runs every pending message, then returns.
  void ProcessMessages();
  void Terminate();
  bool Terminated() const;

  // Minimising the application (its taskbar entry, or the main window's minimise button) hides
  // every shown form, which stays Visible; restoring shows them again, a modal one last so that
  // it stays on top and takes the input. Showing a form restores the application first: what
  // the program shows while minimised, an alarm, is seen.
  void Minimize();
  void Restore();

  // --- Where the window system's requests go, on a system that leaves them to the program ---
  // The form to hand the activation to when one of the program's windows hid and left none
  // active, or when the program's taskbar entry is clicked: the one last active while it is
  // shown and takes input, else the last created that does (under a modal showing only the
  // modal form takes input); none while the application is minimised.
  TForm* FormToActivate() const;
  // The window system activated the form's window.
  void FormActivated(TForm& form) { last_active_ = &form; }
  // "Close" on the program's own taskbar entry: a close request to the main form, whose close
  // ends the program.
  void TaskbarClose();

  // The primary monitor, which windows are centred on at their first showing.
  TRect PrimaryMonitor() const;
  // The monitor the rectangle (a window's outer bounds) lies on most, or the nearest.
  TRect MonitorOf(const TRect& window) const;
  // The monitors changed: every window that has been shown ends fully on a monitor, each that
  // still fits where it is staying there.
  void MonitorsChanged();
  TOsVersion SystemVersion() const { return platform_.SystemVersion(); }

 private:
  Platform& platform_;
  std::string title_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* main_form_ = nullptr;
  TForm* last_active_ = nullptr;
  bool minimized_ = false;
};

}  // namespace kirametoro
