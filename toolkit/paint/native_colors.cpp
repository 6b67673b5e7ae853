/*
 * Picks the text and ground colours of edit boxes and radio buttons from the elements' own
 * properties, with grey text in place of the font's colour when disabled.
 */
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
  const auto* panel = As<TPanel>(radio.Parent());
  // Without a panel as parent, the form that owns the radio button supplies the ground.
  return {TextColor(radio), panel != nullptr ? panel->Color() : radio.Owner().Color()};
}

std::optional<NativeColors> SystemControlColors(const TControl& element) {
  switch (element.Kind()) {
    case ControlKind::Edit:
      return EditColors(static_cast<const TEdit&>(element));
    case ControlKind::RadioButton:
      return RadioButtonColors(static_cast<const TRadioButton&>(element));
    default:
      return std::nullopt;
  }
}

}  // namespace kirametoro
