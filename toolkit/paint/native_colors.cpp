#include "toolkit/paint/native_colors.h"

#include "toolkit/form.h"

namespace kirametoro {

namespace {

TColor TextColor(const TControl& element) {
  return element.Enabled() ? element.Font().color : clGrayText;
}

}  // namespace

NativeColors EditColors(const TEdit& edit) { return {TextColor(edit), edit.Color()}; }

NativeColors RadioButtonColors(const TRadioButton& radio) {
  const auto* panel = dynamic_cast<const TPanel*>(radio.Parent());
  return {TextColor(radio), panel != nullptr ? panel->Color() : radio.Owner().Color()};
}

std::optional<NativeColors> SystemControlColors(const TControl& element) {
  if (const auto* edit = dynamic_cast<const TEdit*>(&element)) return EditColors(*edit);
  if (const auto* radio = dynamic_cast<const TRadioButton*>(&element)) {
    return RadioButtonColors(*radio);
  }
  return std::nullopt;
}

}  // namespace kirametoro
