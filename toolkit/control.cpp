/*
 * Stores the property values of a form's elements and reports changes to the owning form, which is
 * told nothing when a setter brings the value already held. Labels add a delayed step: a new
 * caption or font only marks the size as stale, and the next read of the bounds measures the text.
 * Radio buttons act on their siblings too, found through the form's element list by a common
 * parent.
 */
#include "toolkit/control.h"

#include <utility>

#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/platform.h"

namespace kirametoro {

TControl::TControl(TForm& owner, TControl* parent, std::string name, ControlKind kind)
    : owner_(owner), parent_(parent), name_(std::move(name)), kind_(kind) {}

const std::string& TControl::Text() const {
  static const std::string kNone;
  return kNone;
}

// Bounds are relative to the parent, so each ancestor's offset is added: an element at (5, 3) in a
// panel at (20, 10) gives (25, 13). The size stays as it is.
TRect TControl::ClientRect() const {
  TRect rect = BoundsRect();
  for (const TControl* c = parent_; c != nullptr; c = c->Parent()) {
    rect.left += c->Left();
    rect.top += c->Top();
  }
  return rect;
}

void TControl::Changed(Property property) { owner_.ElementChanged(this, property); }

void TControl::SetBounds(int left, int top, int width, int height) {
  TRect bounds{left, top, width, height};
  // Settles a pending measurement first; left pending, it would overwrite the width and height
  // given here at the next read.
  FitContent();
  Set(bounds_, bounds, Property::Bounds);
}

void TControl::SetHint(std::string hint) { Set(hint_, std::move(hint), Property::Hint); }

void TControl::SetShowHint(bool show) { Set(show_hint_, show, Property::Hint); }

void TControl::SetEnabled(bool enabled) {
  if (!Assign(enabled_, enabled)) return;
  // The press is cancelled after the new state is stored and before the form hears of it, hence
  // Assign and Changed instead of Set.
  if (!enabled) owner_.Input().CancelPress(*this);
  Changed(Property::Enabled);
}

void TControl::SetVisible(bool visible) { Set(visible_, visible, Property::Visible); }

const TFont& TControl::Font() const {
  if (font_) return *font_;
  return parent_ != nullptr ? parent_->Font() : owner_.Font();
}

void TControl::SetFont(TFont font) {
  if (Set(font_, std::move(font), Property::Font)) FontChanged();
}

// Starts from the font in effect, even an inherited one, and makes the result the element's own:
// later font changes of the parent no longer reach it.
void TControl::SetFontColor(TColor color) {
  TFont font = Font();
  font.color = color;
  SetFont(std::move(font));
}

void TControl::SetCursor(TCursor cursor) { Set(cursor_, cursor, Property::Cursor); }

TLabel::TLabel(TForm& owner, TControl* parent, std::string name)
    : TControl(owner, parent, std::move(name), kKind) {}

void TLabel::SetCaption(std::string caption) {
  if (Set(caption_, std::move(caption), Property::Caption)) AdjustBounds();
}

void TLabel::SetAutoSize(bool auto_size) {
  if (auto_size == auto_size_) return;
  FitContent();  // a size fixed from now on is the one the text had
  auto_size_ = auto_size;
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  // The description sets the caption before it says whether the size is fixed: measure once
  // it is complete.
  if (!auto_size_ || !Owner().Described()) return;
  // Marked stale before the report, so whoever reads the bounds in answer to it gets the new size.
  measured_ = false;
  Changed(Property::Bounds);
}

// Runs at each read of the bounds, so the flag keeps repeated reads cheap: three caption changes
// between two reads cost one measurement.
void TLabel::FitContent() const {
  if (measured_) return;
  measured_ = true;
  TSize size = Owner().Application().GetPlatform().MeasureText(caption_, Font());
  SetFittedSize(size.width, size.height);
}

void TLabel::SetAlignment(TAlignment alignment) { Set(alignment_, alignment, Property::Alignment); }

TSpeedButton::TSpeedButton(TForm& owner, TControl* parent, std::string name)
    : TControl(owner, parent, std::move(name), kKind) {}

void TSpeedButton::SetCaption(std::string caption) {
  Set(caption_, std::move(caption), Property::Caption);
}

void TSpeedButton::SetFlat(bool flat) { Set(flat_, flat, Property::Flat); }

// Only the pointer is kept, so the picture must outlive its use by the button.
void TSpeedButton::SetGlyph(const Picture* glyph) { Set(glyph_, glyph, Property::Glyph); }

TEdit::TEdit(TForm& owner, TControl* parent, std::string name)
    : TWinControl(owner, parent, std::move(name), kKind, true) {}

void TEdit::SetText(std::string text) { Set(text_, std::move(text), Property::Text); }

void TEdit::SetColor(TColor color) { Set(color_, color, Property::Color); }

TRadioButton::TRadioButton(TForm& owner, TControl* parent, std::string name)
    : TWinControl(owner, parent, std::move(name), kKind, false) {}

void TRadioButton::SetCaption(std::string caption) {
  Set(caption_, std::move(caption), Property::Caption);
}

void TRadioButton::SetCheckedState(bool checked) {
  if (Set(checked_, checked, Property::Checked)) SetTabStop(checked);
}

// Elements with the same parent form one group. Siblings are unchecked through SetCheckedState, so
// their click handlers stay silent, and this button's handler runs last, when the group is
// settled. Checking an already checked button runs no handler.
void TRadioButton::SetChecked(bool checked, AllowCallback callback) {
  if (checked == checked_) return;
  SetCheckedState(checked);
  if (!checked) return;
  for (const auto& element : Owner().Elements()) {
    if (element.get() == this || element->Parent() != Parent()) continue;
    if (auto* sibling = As<TRadioButton>(element.get())) sibling->SetCheckedState(false);
  }
  if (callback == AllowCallback::Yes && OnClick) OnClick(this);
}

TPanel::TPanel(TForm& owner, TControl* parent, std::string name)
    : TWinControl(owner, parent, std::move(name), kKind, false) {}

void TPanel::SetColor(TColor color) { Set(color_, color, Property::Color); }

void TPanel::SetBevelOuter(TPanelBevel bevel) { Set(bevel_outer_, bevel, Property::BevelOuter); }

TBevel::TBevel(TForm& owner, TControl* parent, std::string name)
    : TControl(owner, parent, std::move(name), kKind) {}

void TBevel::SetShape(TBevelShape shape) { Set(shape_, shape, Property::BevelShape); }

TShape::TShape(TForm& owner, TControl* parent, std::string name)
    : TControl(owner, parent, std::move(name), kKind) {}

void TShape::SetBrushColor(TColor color) { Set(brush_color_, color, Property::Color); }

TProgressBar::TProgressBar(TForm& owner, TControl* parent, std::string name)
    : TWinControl(owner, parent, std::move(name), kKind, false) {}

void TProgressBar::SetMax(std::int32_t max) { Set(max_, max, Property::Progress); }

// Stored unclamped: position 20 with a maximum of 10 displays as 10, and as 20 once the maximum is
// raised to 30.
void TProgressBar::SetPosition(std::int32_t position) {
  Set(position_, position, Property::Progress);
}

// The product is taken in 64 bits and the quotient rounds down: at 200 pixels and a maximum of
// 1500, position 7 fills 0 pixels and position 8 fills 1. DisplayMax is at least 1, so the
// division is defined.
TProgressBar::PixelFill TProgressBar::FillIn(std::int32_t width) const {
  const std::int32_t pixels = std::max(width, 1);
  const std::int64_t filled = std::int64_t{DisplayPosition()} * pixels / DisplayMax();
  return {pixels, static_cast<std::int32_t>(filled)};
}

void TProgressBar::SetBackgroundColor(TColor color) {
  Set(background_color_, color, Property::BarColors);
}

void TProgressBar::SetBarColor(TColor color) { Set(bar_color_, color, Property::BarColors); }

}  // namespace kirametoro
