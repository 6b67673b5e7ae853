/*
 * Keeps the program's forms in creation order and passes application-wide events between them and
 * the platform. Minimising, restoring and monitor changes go out to each form, while quitting
 * lives in the platform's message loop: Terminate posts the quit and Terminated asks for it.
 */
#include "toolkit/application.h"

#include <utility>

namespace kirametoro {

TApplication::TApplication(Platform& platform) : platform_(platform) {
  platform_.OnMonitorsChanged([this] { MonitorsChanged(); });
}

TApplication::~TApplication() {
  // The callback captures `this`, so it is cleared before the forms go.
  platform_.OnMonitorsChanged(nullptr);
  while (!forms_.empty()) forms_.pop_back();  // the last created goes first
}

void TApplication::SetTitle(std::string title) {
  if (Assign(title_, std::move(title))) platform_.SetApplicationTitle(title_);
}

void TApplication::Minimize() {
  if (minimized_) return;
  minimized_ = true;  // first: the platform may report its own minimising back
  platform_.SetApplicationMinimized(true);
  for (const auto& form : forms_) form->ApplicationMinimized(true);
}

void TApplication::Restore() {
  if (!minimized_) return;
  // Cleared before the platform call, so FormToActivate can already name a form during it.
  minimized_ = false;
  platform_.SetApplicationMinimized(false);
  // Two passes, so modal forms are told last even when created earlier.
  for (const auto& form : forms_) {
    if (!form->Modal()) form->ApplicationMinimized(false);
  }
  for (const auto& form : forms_) {
    if (form->Modal()) form->ApplicationMinimized(false);
  }
}

TForm* TApplication::FormToActivate() const {
  if (minimized_) return nullptr;
  auto takes_activation = [](const TForm* form) { return form->Visible() && form->Enabled(); };
  if (last_active_ != nullptr && takes_activation(last_active_)) return last_active_;
  // Newest first: with A, B and C created in that order and C disabled, a visible, enabled B is
  // chosen.
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
    if (takes_activation(it->get())) return it->get();
  }
  return nullptr;
}

void TApplication::TaskbarClose() {
  if (main_form_ != nullptr) main_form_->UserClose();
}

TRect TApplication::PrimaryMonitor() const {
  return kirametoro::PrimaryMonitor(platform_.Monitors());
}

TRect TApplication::MonitorOf(const TRect& window) const {
  return kirametoro::MonitorOf(platform_.Monitors(), window);
}

void TApplication::MonitorsChanged() {
  std::vector<TMonitor> monitors = platform_.Monitors();
  for (const auto& form : forms_) form->KeepOnMonitors(monitors);
}

void TApplication::Run() {
  if (main_form_ != nullptr && !Terminated()) main_form_->Show();
  // The condition never holds, so ending the loop is left to the posted quit.
  platform_.RunUntil([] { return false; });
}

void TApplication::ProcessMessages() { platform_.ProcessMessages(); }

void TApplication::Terminate() { platform_.PostQuit(); }

bool TApplication::Terminated() const { return platform_.QuitPosted(); }

}  // namespace kirametoro
