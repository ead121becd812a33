// Figures as an engineer reads them in the reports and the side panel's own
// rows: a leading zero, an SI prefix instead of an exponent, at most four
// significant figures, and the unit after a blank.
#pragma once

#include <string>
#include <string_view>

namespace kelvoran {

// The value to four significant figures, trailing zeros dropped, scaled by
// the SI prefix (p, n, the micro sign, m, k, M, G) that leaves one to three
// digits before the point (from a tenth of the unit itself up to one, none,
// with a leading zero), then a blank and the unit: "0.468 V",
// "-31.9 mV", "45 \xE6A", "270 k\xEA". In code page 437: the micro sign is
// 230; write the ohm sign (234) into the unit. Without a unit, no prefix
// and no blank: "-0.052", "60000".
std::string readableFigure(double value, std::string_view unit = {});

// The same in UTF-8, for the files and the command's reports: the unit in
// code page 437 as above ("V", the ohm sign 234).
std::string readableFigureUtf8(double value, std::string_view unit = {});

// A slew rate (V/s) in volts per microsecond, as data sheets give it:
// "35 V/\xE6s", "0.5 V/\xE6s".
std::string slewRateFigure(double voltsPerSecond);

}  // namespace kelvoran
