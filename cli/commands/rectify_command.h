#pragma once

#include "command.h"

namespace tavrel::cli {

// Birth-time rectification: candidate times around the given one ranked by how the timing
// techniques place the person's events, with each hit in words and the chance of such a fit by
// luck; plotted with --out.
Command RectifyCommand();

}  // namespace tavrel::cli
