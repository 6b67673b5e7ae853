// The kinds of element with a native window of their own, told apart in one place: a platform
// that makes a widget per kind visits the element as the class it is.
#pragma once

#include <stdexcept>
#include <type_traits>

#include "toolkit/control.h"

namespace kirametoro {

// Lambdas for each kind, joined into one visitor.
template <class... Calls>
struct Overloaded : Calls... {
  using Calls::operator()...;
};

namespace detail {

template <class Kind, class Element>
auto& As(Element& element) {
  if constexpr (std::is_const_v<Element>) {
    return static_cast<const Kind&>(element);
  } else {
    return static_cast<Kind&>(element);
  }
}

}  // namespace detail

// Calls `visit` with the element as a TPanel, TEdit, TRadioButton or TProgressBar (const as the
// element is); an element without a native window is a logic error.
template <class Element, class Visitor>
decltype(auto) VisitNative(Element& element, Visitor&& visit) {
  switch (element.Kind()) {
    case ControlKind::Panel:
      return visit(detail::As<TPanel>(element));
    case ControlKind::Edit:
      return visit(detail::As<TEdit>(element));
    case ControlKind::RadioButton:
      return visit(detail::As<TRadioButton>(element));
    case ControlKind::ProgressBar:
      return visit(detail::As<TProgressBar>(element));
    default:
      break;
  }
  throw std::logic_error("a drawn element has no native window");
}

}  // namespace kirametoro
