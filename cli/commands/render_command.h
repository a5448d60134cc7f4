#pragma once

#include "command.h"

namespace tavrel::cli {

// Draws the chart image of a birth (natal, annual or moving; round or square) into a file.
Command RenderCommand();

// The hint the chart image shows at a point.
Command HintCommand();

// Draws the four-pillars sheet of a birth into a file.
Command SheetCommand();

// Draws the table of aspects or angles between the stars of two charts of a birth into a file.
Command AnglesCommand();

}  // namespace tavrel::cli
