#pragma once

#include "command.h"

namespace tavrel::cli {

// db event add|list|delete ID: the life events kept with a case. The exit status.
int RunDbEvent(CommandContext& context);

}  // namespace tavrel::cli
