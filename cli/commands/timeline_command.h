#pragma once

#include "command.h"

namespace tavrel::cli {

// The timeline of a life over some years: its limits, luck cycles, year pillars and events, as
// text or JSON, and drawn into a file.
Command TimelineCommand();

}  // namespace tavrel::cli
