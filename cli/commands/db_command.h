#pragma once

#include <string_view>

#include "command.h"

namespace tavrel::cli {

// tavrel-cli db info|list|show ID|add …|update ID …|delete ID|categories [--db FILE]
Command DbCommand();

// A usage error of a db sub-command: the problem and db's usage line; kExitUsage.
int DbUsageError(CommandContext& context, std::string_view problem);

}  // namespace tavrel::cli
