#pragma once

#include "command.h"

namespace tavrel::cli {

// Casts a birth entry and prints the written analysis of its natal, annual or moving chart as
// text, RTF or HTML, on the standard output or into a file.
Command AnalysisCommand();

}  // namespace tavrel::cli
