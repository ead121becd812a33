// Where the parameter form puts its subtitle and its five entry fields on
// the text screen, for the form and for whatever reads an entry back off
// the screen.
#pragma once

#include <array>

namespace kelvoran {

// An entry field: its blue field's row, first column and width. The entry
// itself is typed from the column after the first.
struct FormField {
  int row, column, width;
};

inline constexpr FormField frequencyField{8, 50, 11};
inline constexpr FormField inputSignalField{10, 56, 9};
inline constexpr FormField supplyField{12, 45, 5};
inline constexpr FormField triggerPointField{16, 61, 4};
inline constexpr FormField toleranceField{18, 49, 4};

// The five fields in the form's order.
inline constexpr std::array<FormField, 5> formFields{frequencyField, inputSignalField, supplyField,
                                                     triggerPointField, toleranceField};

// Where the subtitle, the trigger type's name centred in 54 columns, stands.
inline constexpr int subtitleRow = 6, subtitleColumn = 14;

}  // namespace kelvoran
