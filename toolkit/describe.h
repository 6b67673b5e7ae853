// Reads a form description as a list of properties: each call is one setter on the element, and a
// property the element's kind does not have does not compile.
//
//   Label4 = Describe(AddElement<TLabel>("Label4", nullptr))
//                .Bounds(9, 2, 14, 27).Caption("*").Font(kGothic27Yellow);
#pragma once

#include <string>
#include <utility>

#include "toolkit/control.h"
#include "toolkit/timer.h"

namespace kirametoro {

// Wraps an element owned elsewhere and returns itself from each setter, so a chain runs left to
// right and every call takes effect at once. A failed requires clause removes the method for that
// T, which puts the compile error at the description rather than inside the body. A method without
// a clause is instantiated only when called, so a T lacking SetBounds can still be described as
// long as its chain leaves Bounds out.
template <class T>
// This formatter version folds the requires clauses below into unreadable lines.
// clang-format off
class Describe {
 public:
  explicit Describe(T& element) : e_(element) {}
  // Ends a chain: the address is the element's own, not that of the temporary Describe, so the
  // assigned pointer stays good after the full expression ends.
  operator T*() const { return &e_; }  // NOLINT: the description assigns to typed members

  // The last two numbers are a size, not a corner: Bounds(9, 2, 14, 27) spans 9 to 23 across and 2
  // to 29 down.
  Describe& Bounds(int left, int top, int width, int height) {
    e_.SetBounds(left, top, width, height);
    return *this;
  }
  // The expression in the clause is only checked for validity and never runs, so no empty caption
  // is ever set.
  Describe& Caption(std::string caption)
    requires requires(T& e) { e.SetCaption(std::string()); }
  {
    e_.SetCaption(std::move(caption));
    return *this;
  }
  Describe& Text(std::string text)
    requires requires(T& e) { e.SetText(std::string()); }
  {
    e_.SetText(std::move(text));
    return *this;
  }
  Describe& Hint(std::string hint) {
    e_.SetHint(std::move(hint));
    return *this;
  }
  Describe& ShowHint(bool show) {
    e_.SetShowHint(show);
    return *this;
  }
  Describe& AccessibleName(std::string name) {
    e_.SetAccessibleName(std::move(name));
    return *this;
  }
  Describe& AccessibleDescription(std::string text) {
    e_.SetAccessibleDescription(std::move(text));
    return *this;
  }
  Describe& Font(TFont font) {
    e_.SetFont(std::move(font));
    return *this;
  }
  Describe& Cursor(TCursor cursor) {
    e_.SetCursor(cursor);
    return *this;
  }
  Describe& Enabled(bool enabled) {
    e_.SetEnabled(enabled);
    return *this;
  }
  Describe& Color(TColor color)
    requires requires(T& e) { e.SetColor(TColor()); }
  {
    e_.SetColor(color);
    return *this;
  }
  Describe& AutoSize(bool auto_size)
    requires requires(T& e) { e.SetAutoSize(true); }
  {
    e_.SetAutoSize(auto_size);
    return *this;
  }
  Describe& Alignment(TAlignment alignment)
    requires requires(T& e) { e.SetAlignment(alignment); }
  {
    e_.SetAlignment(alignment);
    return *this;
  }
  Describe& Flat(bool flat)
    requires requires(T& e) { e.SetFlat(true); }
  {
    e_.SetFlat(flat);
    return *this;
  }
  // Only the pointer is passed on; no picture is copied here.
  Describe& Glyph(const Picture* glyph)
    requires requires(T& e) { e.SetGlyph(glyph); }
  {
    e_.SetGlyph(glyph);
    return *this;
  }
  Describe& ReadOnly(bool read_only)
    requires requires(T& e) { e.SetReadOnly(true); }
  {
    e_.SetReadOnly(read_only);
    return *this;
  }
  Describe& TabStop(bool tab_stop)
    requires requires(T& e) { e.SetTabStop(true); }
  {
    e_.SetTabStop(tab_stop);
    return *this;
  }
  Describe& TabOrder(int tab_order)
    requires requires(T& e) { e.SetTabOrder(0); }
  {
    e_.SetTabOrder(tab_order);
    return *this;
  }
  Describe& Checked(bool checked)
    requires requires(T& e) { e.SetChecked(true); }
  {
    e_.SetChecked(checked);
    return *this;
  }
  Describe& BevelOuter(TPanelBevel bevel)
    requires requires(T& e) { e.SetBevelOuter(bevel); }
  {
    e_.SetBevelOuter(bevel);
    return *this;
  }
  Describe& Shape(TBevelShape shape)
    requires requires(T& e) { e.SetShape(shape); }
  {
    e_.SetShape(shape);
    return *this;
  }
  Describe& BrushColor(TColor color)
    requires requires(T& e) { e.SetBrushColor(color); }
  {
    e_.SetBrushColor(color);
    return *this;
  }
  Describe& Interval(int interval_ms)
    requires requires(T& e) { e.SetInterval(0); }
  {
    e_.SetInterval(interval_ms);
    return *this;
  }
  // F is deduced, so a lambda or the closure from TForm::Handler is converted to the event's type
  // only at the assignment, and a handler with the wrong signature fails there. A second call
  // replaces the first handler.
  template <class F>
  Describe& OnClick(F handler) {
    e_.OnClick = std::move(handler);
    return *this;
  }
  template <class F>
  Describe& OnMouseDown(F handler) {
    e_.OnMouseDown = std::move(handler);
    return *this;
  }
  // The clause checks that the member exists, not that the handler fits it.
  template <class F>
  Describe& OnTimer(F handler)
    requires requires(T& e) { e.OnTimer; }
  {
    e_.OnTimer = std::move(handler);
    return *this;
  }

 private:
  // Stays valid while the form adds more elements, since the form's vector holds them by
  // unique_ptr and growing it does not move them.
  T& e_;
};
// clang-format on

}  // namespace kirametoro
