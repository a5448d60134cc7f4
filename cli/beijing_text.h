#pragma once

#include <string>

#include "calendar/display_date.h"

namespace tavrel::cli {

// A Beijing-time Julian day as "YYYY-MM-DD HH:MM:SS", rounded to the second, display year.
std::string FormatSeconds(double jdBeijing);

}  // namespace tavrel::cli
