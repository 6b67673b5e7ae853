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
  native_.reset();
}

void TForm::SetCaption(std::string caption) {
  Set(caption_, std::move(caption), Property::Caption);
}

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
  if (!enabled) ReleasePointer();
  ElementChanged(nullptr, Property::Enabled);
}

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

void TForm::CreateParams(TCreateParams& /*params*/) {}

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
  ReleasePointer();
  native_->Rebuild(params);
  if (visible_) {
    DoShow();
    SettleFocus();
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
  SettleFocus();
}

void TForm::Hide() {
  if (!visible_) return;
  visible_ = false;
  ReleasePointer();
  if (native_) native_->HideWindow();
}

void TForm::ApplicationMinimized(bool minimized) {
  if (!visible_ || !native_) return;
  if (minimized) {
    ReleasePointer();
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
    form->ReleasePointer();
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
  ReleasePointer();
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
  ReleasePointer();
  if (native_ == nullptr || !native_->LeftButtonHeld()) return;
  moving_ = native_->StartSystemMove();
  native_->RefreshAll();  // the press has ended: no button stays down
}

DateTimeValue TForm::ClockNow() const {
  return FromClockReading(application_.GetPlatform().ReadLocalClock());
}

TTimer& TForm::AddTimer(std::string name) {
  timers_.push_back(std::make_unique<TTimer>(*this, std::move(name)));
  return *timers_.back();
}

TControl* TForm::FindElement(const std::string& name) const {
  for (const auto& element : elements_) {
    if (element->Name() == name) return element.get();
  }
  return nullptr;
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

PointerEffects TForm::PointerDown(TMouseButton button, int x, int y) {
  TControl* target = ControlAt(x, y);
  Press(button, target, x, y);
  // The press may have moved the pointer's element or started a move; what it pressed shows so.
  PointerEffects effects = PointerOver(target);
  effects.Repaint(target);
  return effects;
}

void TForm::Press(TMouseButton button, TControl* target, int x, int y) {
  if (button == TMouseButton::mbLeft) moving_ = false;  // a move, if any, ended with its release
  if (target == nullptr || !AcceptsInput(*target)) return;
  if (button == TMouseButton::mbLeft) {
    pressed_ = target;
    if (target->Kind() == ControlKind::RadioButton || target->Kind() == ControlKind::Edit)
      SetFocused(target);
  }
  TRect rect = target->ClientRect();
  if (target->OnMouseDown) {
    target->OnMouseDown(target, button, TShiftState{}, x - rect.left, y - rect.top);
  }
}

PointerEffects TForm::PointerUp(TMouseButton button, int x, int y) {
  const TControl* pressed = pressed_;
  if (button == TMouseButton::mbLeft) Release(x, y);
  // The release leaves the pressed element's look; the click may have changed what lies here.
  PointerEffects effects = PointerOver(ControlAt(x, y));
  effects.Repaint(pressed);
  return effects;
}

void TForm::Release(int x, int y) {
  if (std::exchange(moving_, false) && native_ != nullptr) native_->EndSystemMove();
  TControl* pressed = std::exchange(pressed_, nullptr);
  if (pressed != nullptr && pressed == ControlAt(x, y) && AcceptsInput(*pressed)) Click(*pressed);
}

void TForm::CancelPress(const TControl& element) {
  if (pressed_ == &element) pressed_ = nullptr;
}

void TForm::Activate(TControl* target) {
  if (target != nullptr && AcceptsInput(*target)) Click(*target);
}

TControl* TForm::ArrowKey(TControl* focused, bool forward) {
  if (focused == nullptr || focused->Kind() != ControlKind::RadioButton || !AcceptsInput(*focused))
    return focused;
  std::vector<TControl*> group;
  for (const auto& element : elements_) {
    if (element->Kind() == ControlKind::RadioButton && element->Parent() == focused->Parent()) {
      group.push_back(element.get());
    }
  }
  auto at =
      static_cast<std::ptrdiff_t>(std::find(group.begin(), group.end(), focused) - group.begin());
  auto size = static_cast<std::ptrdiff_t>(group.size());
  for (std::ptrdiff_t step = 1; step < size; ++step) {
    TControl* next = group[static_cast<std::size_t>((at + (forward ? step : size - step)) % size)];
    if (!AcceptsInput(*next)) continue;
    Click(*next);
    return next;
  }
  return focused;
}

void TForm::Click(TControl& target) { target.Click(); }

}  // namespace kirametoro
