#include "toolkit/form.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "toolkit/application.h"
#include "toolkit/platform.h"

namespace kirametoro {

TForm::TForm(TApplication& application, std::string name)
    : application_(application), name_(std::move(name)) {}

TForm::~TForm() {
  // Timers and the native window go before the elements they point at.
  timers_.clear();
  // Done by hand after the timers: native_ is the last member declared, so automatic destruction
  // would take the window first.
  native_.reset();
}

void TForm::SetCaption(std::string caption) {
  Set(caption_, std::move(caption), Property::Caption);
}

// Assign reports whether the value differed, so setting the current style again neither rebuilds
// the window nor runs OnShow.
void TForm::SetBorderStyle(TBorderStyle style) {
  if (Assign(border_style_, style)) RecreateWindow();
}

void TForm::SetFormStyle(TFormStyle style) {
  if (Assign(form_style_, style)) RecreateWindow();
}

void TForm::SetColor(TColor color) { Set(color_, color, Property::Color); }

void TForm::SetFont(TFont font) { Set(font_, std::move(font), Property::Font); }

void TForm::SetClientWidth(int width) { Set(client_width_, width, Property::Bounds); }

void TForm::SetClientHeight(int height) { Set(client_height_, height, Property::Bounds); }

void TForm::SetLeft(int left) { Set(left_, left, Property::Bounds); }

void TForm::SetTop(int top) { Set(top_, top, Property::Bounds); }

// Client width plus both borders: 300 with borders of 4 gives 308. Before a native window exists,
// a default TFrameExtents stands in for the border.
int TForm::Width() const {
  TFrameExtents frame = native_ ? native_->FrameExtents() : TFrameExtents{};
  return frame.left + client_width_ + frame.right;
}

int TForm::Height() const {
  TFrameExtents frame = native_ ? native_->FrameExtents() : TFrameExtents{};
  return frame.top + client_height_ + frame.bottom;
}

void TForm::SetEnabled(bool enabled) {
  if (!Assign(enabled_, enabled)) return;
  if (!enabled) input_.ReleasePointer();
  ElementChanged(nullptr, Property::Enabled);
}

// Writes the fields directly: SetLeft and SetTop would report a bounds change and send the
// position back to the window it came from.
void TForm::NativeMoved(int left, int top) {
  left_ = left;
  top_ = top;
  centred_on_guess_ = false;  // the user's place from now on
}

void TForm::NativeFrameChanged() {
  if (centred_on_guess_ && visible_) Centre();
}

void TForm::Centre() {
  TRect centred = CentredOn(application_.PrimaryMonitor(), BoundsRect());
  SetLeft(centred.left);
  SetTop(centred.top);
}

void TForm::KeepOnMonitors(const std::vector<TMonitor>& monitors) {
  if (!shown_before_) return;
  TRect kept = KeptOnAMonitor(monitors, BoundsRect());
  SetLeft(kept.left);
  SetTop(kept.top);
}

TCreateParams TForm::BuildCreateParams() {
  TCreateParams params;
  params.caption = caption_;
  params.border_style = border_style_;
  params.form_style = form_style_;
  params.bounds = {left_, top_, Width(), Height()};
  TForm* main = application_.MainForm();
  if (main != nullptr && main != this) params.owner = main->Native();
  return params;
}

// Called with the filled record at creation and again at each rebuild, so an override has to make
// its additions every time.
void TForm::CreateParams(TCreateParams& /*params*/) {}

// Can run again after NativeDestroyed; described_ keeps the elements' Described call to the first
// run. The timers are updated last, when native_ already holds the new window.
void TForm::CreateNativeWindow() {
  if (!described_) {
    described_ = true;
    for (const auto& element : elements_) element->Described();
  }
  TCreateParams params = BuildCreateParams();
  CreateParams(params);
  native_ = application_.GetPlatform().CreateNativeWindow(*this, params);
  for (const auto& timer : timers_) timer->Update();
}

void TForm::RecreateWindow() {
  if (!native_) return;
  centred_on_guess_ = false;  // another style: the first showing's frame no longer matters
  TCreateParams params = BuildCreateParams();
  CreateParams(params);
  input_.ReleasePointer();
  native_->Rebuild(params);
  if (visible_) {
    DoShow();
    input_.SettleFocus();
  }
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TForm::Show() {
  application_.Restore();
  if (visible_) return;
  DoShow();
  if (!shown_before_) {
    shown_before_ = true;
    if (position_ == TPosition::poScreenCenter) {
      Centre();
      // Until the window is framed its border is a guess: centred again by the real one.
      centred_on_guess_ = true;
    }
  }
  visible_ = true;
  if (native_) native_->ShowWindow();
  input_.SettleFocus();
}

void TForm::Hide() {
  if (!visible_) return;
  visible_ = false;
  input_.ReleasePointer();
  if (native_) native_->HideWindow();
}

void TForm::ApplicationMinimized(bool minimized) {
  if (!visible_ || !native_) return;
  if (minimized) {
    input_.ReleasePointer();
    native_->HideWindow();
  } else {
    native_->ShowWindow();
  }
}

void TForm::UserMinimize() {
  if (visible_ && enabled_) application_.Minimize();
}

TModalResult TForm::ShowModal() {
  if (visible_ || modal_) throw std::logic_error("cannot show a visible window modally");
  std::vector<TForm*> disabled;
  for (const auto& form : application_.Forms()) {
    form->input_.ReleasePointer();
    if (form.get() == this || !form->visible_ || !form->enabled_) continue;
    form->SetEnabled(false);
    disabled.push_back(form.get());
  }
  modal_ = true;
  modal_result_ = mrNone;
  if (native_) native_->SetModal(true);
  Show();
  Platform& platform = application_.GetPlatform();
  for (;;) {
    platform.RunUntil([this] { return modal_result_ != mrNone; });
    if (platform.QuitPosted()) break;  // the program is ending: no close handler
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) OnClose(this, action);
    // A window another program destroyed is gone whatever the handler says.
    if (action != TCloseAction::caNone || std::exchange(destroyed_while_modal_, false)) break;
    modal_result_ = mrNone;
  }
  destroyed_while_modal_ = false;
  // The windows beneath take input again before this one goes, as the system's dialogs do: the
  // activation then passes to one of them as it hides, not to some other program's window.
  for (TForm* form : disabled) form->SetEnabled(true);
  Hide();
  modal_ = false;
  if (native_) native_->SetModal(false);
  TModalResult result = modal_result_ != mrNone ? modal_result_ : mrCancel;
  modal_result_ = mrNone;
  return result;
}

// In a modal showing only the result is set, so OnClose runs once, in ShowModal's loop. Otherwise
// any action but caNone closes: the main form ends the program, another form is hidden.
void TForm::Close() {
  if (modal_) {
    modal_result_ = mrCancel;
    return;
  }
  bool is_main = application_.MainForm() == this;
  TCloseAction action = is_main ? TCloseAction::caFree : TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  if (action == TCloseAction::caNone) return;
  if (is_main) {
    application_.Terminate();
  } else {
    Hide();
  }
}

void TForm::NativeDestroyed() {
  input_.ReleasePointer();
  if (application_.MainForm() == this) {
    // As closing it does, except that nothing can keep a window that is gone.
    TCloseAction action = TCloseAction::caFree;
    if (OnClose && visible_) OnClose(this, action);
    application_.Terminate();
    return;
  }
  // The lost window's place is kept: the fresh one is created from the form's bounds.
  native_.reset();
  CreateNativeWindow();
  if (modal_) {
    destroyed_while_modal_ = true;
    modal_result_ = mrCancel;  // the modal loop runs OnClose and hides the form
    return;
  }
  if (!visible_) return;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  visible_ = false;
}

void TForm::UserClose() {
  if (!visible_) return;
  // Closing the main window ends the program even under a modal window: a close sent to it
  // from outside (the taskbar, the window manager) reaches it there.
  if (enabled_ || application_.MainForm() == this) Close();
}

void TForm::PlaceInTopmostLayer() {
  if (native_) native_->PlaceInTopmostLayer();
}

void TForm::StartSystemMove() {
  input_.ReleasePointer();
  if (native_ == nullptr || !native_->LeftButtonHeld()) return;
  input_.MoveStarted(native_->StartSystemMove());
  native_->RefreshAll();  // the press has ended: no button stays down
}

DateTimeValue TForm::ClockNow() const {
  return FromClockReading(application_.GetPlatform().ReadLocalClock());
}

TTimer& TForm::AddTimer(std::string name) {
  timers_.push_back(std::make_unique<TTimer>(*this, std::move(name)));
  return *timers_.back();
}

namespace {

// Topmost first: native windows above drawn elements, later above earlier.
std::vector<TControl*> ChildrenTopmostFirst(const std::vector<std::unique_ptr<TControl>>& all,
                                            const TControl* parent) {
  std::vector<TControl*> children;
  for (const auto& element : all) {
    if (element->Parent() == parent) children.push_back(element.get());
  }
  std::reverse(children.begin(), children.end());
  // Must be stable to keep the reversed order within each group: drawn D1, native N1, D2, N2
  // reverse to N2, D2, N1, D1 and end as N2, N1, D2, D1.
  std::stable_partition(children.begin(), children.end(),
                        [](const TControl* c) { return c->HasNativeWindow(); });
  return children;
}

TControl* ControlAtIn(const std::vector<std::unique_ptr<TControl>>& all, const TControl* parent,
                      int x, int y) {
  for (TControl* child : ChildrenTopmostFirst(all, parent)) {
    if (!child->Visible() || !child->BoundsRect().Contains(x, y)) continue;
    if (child->IsContainer()) {
      TControl* inner = ControlAtIn(all, child, x - child->Left(), y - child->Top());
      return inner != nullptr ? inner : child;
    }
    return child;
  }
  return nullptr;
}

}  // namespace

TControl* TForm::ControlAt(int x, int y) const { return ControlAtIn(elements_, nullptr, x, y); }

bool TForm::AcceptsInput(const TControl& element) const {
  if (!visible_ || !enabled_ || &element.Owner() != this) return false;
  for (const TControl* c = &element; c != nullptr; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

}  // namespace kirametoro
