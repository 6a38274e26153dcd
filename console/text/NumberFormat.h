#pragma once

#include <string>

namespace monozero {

// The standard numeric format: the sign position ("-" or a blank), then the value rounded to
// 7 significant digits (the 8th digit of the float's exact decimal value decides, 5 and up
// rounding up) in plain form, or in scientific form ("1.234568E+07") when the plain form would
// need more than 7 digits. No trailing blank: printNumber adds it.
std::string formatNumber(float value);

}  // namespace monozero
