#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command.h"
#include "records/case_store.h"
#include "records/lunar_conversion.h"

namespace tavrel::cli {

// Opens the case store of a db sub-command: --db FILE, else dat/tavrel.db under the data root
// (where an old dat/tavrel.dat is converted, as the window does). False after printing the
// store's message.
bool OpenCaseStore(CommandContext& context, MRecordBase& store, int& status);

// The lunar calendar the db sub-commands convert lunar cases with.
LunarToSolarFn CliLunarToSolar();

// The ID word after the sub-command: a positive case id, or nothing.
std::optional<std::int32_t> CaseId(const CommandContext& context);

// The chart's subject of a command that takes a stored case or a typed birth: --case ID, or
// --date with the birth options. A usage problem's text, or empty.
std::string ReadCaseOrBirth(const Arguments& args, std::optional<std::int32_t>& caseId,
                            TChartRequest& birth);

// With --name, whether the stored case `id` read into `record` has that name, cleaned as a stored
// name is; false after printing "案例 ID 的名字不是“NAME”" and `outcome` ("，未删除！"). Read and
// checked in the transaction that writes, it keeps a write from reaching another case under an
// id that another process's reorganise has given it.
bool HasGivenName(CommandContext& context, std::int32_t id, const TRecordData& record,
                  std::string_view outcome, int& status);

// The birth and the events of the stored case `id`; false after printing why there are none.
bool ReadStoredCase(CommandContext& context, std::int32_t id, TChartRequest& birth,
                    std::vector<TCaseEvent>& events, int& status);

}  // namespace tavrel::cli
