/*
 * Runs the db event sub-commands that add, list and delete the dated events stored with a case.
 * RunDbEvent checks the positional words, the case id and which options the chosen action accepts,
 * opens the store, then calls one handler through the EventAction table. Each handler reads and
 * checks its own options first, then works inside one store batch in which CaseStored confirms the
 * case before anything is read or written. Write actions cancel their batch on any failure and end
 * it only after every step succeeded.
 */
#include "commands/db_event_commands.h"

#include <algorithm>
#include <optional>

#include "commands/db_command.h"
#include "commands/db_store.h"
#include "platform/number_text.h"
#include "platform/string_util.h"
#include "platform/utf8.h"
#include "records/case_event_text.h"

namespace tavrel::cli {

namespace {

// The options each action takes besides --db and --json.
struct EventAction {
    // The action word, matched against the second positional word.
    const char* name;
    // The event options this action accepts; RunDbEvent refuses any of date, time, kind or note
    // that is not listed here.
    std::vector<const char*> options;
    // Handler called with an open store and a case id already known to be positive.
    int (*run)(CommandContext& context, MRecordBase& store, std::int32_t id);
};

// --date into the event's day; false after the usage error.
bool EventDay(CommandContext& context, TCaseEvent& event, int& status) {
    // Both callers need a day, so a missing --date is a usage error rather than a default.
    const auto text = context.args.Value("date");
    if (!text) {
        status = DbUsageError(context, "db event add and delete need --date Y-M-D");
        return false;
    }
    // ReadEventDate fills the event's date fields; a day off the calendar or outside the
    // display-year range is refused here, before any batch begins.
    if (!ReadEventDate(*text, event)) {
        status = DbUsageError(context,
                              "--date wants Y-M-D, a day of the calendar with a display "
                              "year from -4713 to 9999");
        return false;
    }
    return true;
}

// The case must be stored and, with --name, have that name: an event of no case is refused, an
// empty list or a delete of nothing would otherwise hide a mistyped id, and an id that another
// process's reorganise gave to another case must not reach that case's events. `outcome` ends the
// refusal of another name.
bool CaseStored(CommandContext& context, MRecordBase& store, std::int32_t id,
                std::string_view outcome, TRecordData& record, int& status) {
    // A missing case is a plain failure, not a usage error, since the command line itself was well
    // formed.
    if (!store.ReadCase(id, record)) {
        status = Fail(context, "no case with id " + std::to_string(id));
        return false;
    }
    // With --name, HasGivenName compares the stored name and writes the refusal ending in
    // `outcome`.
    return HasGivenName(context, id, record, outcome, status);
}

int AddEvent(CommandContext& context, MRecordBase& store, std::int32_t id) {
    int status = kExitOk;
    // Starts with the case id; EventDay and ReadEventTime overwrite the date and time fields, and
    // without --time the other fields keep these initial values.
    TCaseEvent event{id, 0, 1, 1, -1, 0, "", ""};
    if (!EventDay(context, event, status)) return status;
    const auto time = context.args.Value("time");
    // A --time that is present but blank is refused instead of being treated as absent.
    if (time && (Trim(*time).empty() || !ReadEventTime(*time, event))) {
        return DbUsageError(context, "--time takes HH:MM");
    }
    // The kind is trimmed, so a kind of only spaces counts as missing; the note is kept as given.
    event.kind = std::string(Trim(context.args.Value("kind").value_or("")));
    if (event.kind.empty()) return DbUsageError(context, "db event add needs --kind K");
    event.note = context.args.Value("note").value_or("");
    // Both texts are checked as UTF-8 before the store is touched.
    if (!IsWellFormedUtf8(event.kind) || !IsWellFormedUtf8(event.note)) {
        return DbUsageError(context, "--kind and --note take UTF-8 text");
    }
    // A write batch makes the case check and the insert one unit, so the case cannot change
    // between them.
    if (!store.BeginBatch(MRecordBase::BatchKind::kWrite)) {
        return Fail(context, store.GetLastError());
    }
    TRecordData record;
    // The outcome suffix makes a --name refusal say the event was not added.
    if (!CaseStored(context, store, id, "，未添加！", record, status) ||
        !store.AddCaseEvent(event)) {
        store.CancelBatch();
        // A non-OK status means CaseStored already reported the problem; otherwise AddCaseEvent
        // failed and the store's last error is shown.
        return status != kExitOk ? status : Fail(context, store.GetLastError());
    }
    if (!store.EndBatch()) return Fail(context, store.GetLastError());
    return Succeed(context, Json::MakeObject().Set("id", id),
                   "added an event to case " + std::to_string(id) + "\n");
}

int ListEvents(CommandContext& context, MRecordBase& store, std::int32_t id) {
    int status = kExitOk;
    TRecordData record;
    std::vector<TCaseEvent> events;
    // A read batch keeps the case check and the event read consistent with each other.
    if (!store.BeginBatch()) return Fail(context, store.GetLastError());
    const bool stored = CaseStored(context, store, id, "！", record, status);
    const bool read = stored && store.ReadCaseEvents(id, events);
    // The batch is ended before either failure is returned, so it is closed on every path.
    store.EndBatch();
    if (!stored) return status;
    if (!read) return Fail(context, store.GetLastError());
    Json list = Json::MakeArray();
    ShownText text;
    for (const TCaseEvent& event : events) {
        const std::string date = EventDateText(event);
        const std::string time = EventTimeText(event);
        // An event without a time gets null in JSON and --:-- in the text line.
        list.Push(Json::MakeObject()
                      .Set("date", date)
                      .Set("time", time.empty() ? Json() : Json(time))
                      .Set("kind", Json::Typed(event.kind))
                      .Set("note", Json::Typed(event.note)));
        text += date + "  " + (time.empty() ? "--:--" : time) + "  " + EventKindText(event.kind) +
                "  " + ShownText::Typed(event.note) + "\n";
    }
    return Succeed(context,
                   Json::MakeObject()
                       .Set("id", id)
                       .Set("name", Json::Typed(record.request.name))
                       .Set("events", std::move(list)),
                   text);
}

int DeleteEvents(CommandContext& context, MRecordBase& store, std::int32_t id) {
    int status = kExitOk;
    TCaseEvent day{id, 0, 1, 1, -1, 0, "", ""};
    if (!EventDay(context, day, status)) return status;
    // Without --kind every event on that day is deleted; with it, only the events of that kind.
    const std::optional<std::string> kind = context.args.Value("kind");
    if (!store.BeginBatch(MRecordBase::BatchKind::kWrite)) {
        return Fail(context, store.GetLastError());
    }
    // The record is scoped to this check: delete needs only that the case exists and matches
    // --name.
    if (TRecordData record; !CaseStored(context, store, id, "，未删除！", record, status)) {
        store.CancelBatch();
        return status;
    }
    // The count of deleted rows; a negative value means the store failed, and the batch is then
    // cancelled.
    const std::int64_t deleted =
        store.DeleteCaseEvents(id, day.year, day.month, day.day,
                               kind ? std::optional<std::string_view>(*kind) : std::nullopt);
    if (deleted < 0) {
        store.CancelBatch();
        return Fail(context, store.GetLastError());
    }
    if (!store.EndBatch()) return Fail(context, store.GetLastError());
    // Zero matches is reported as a failure after the batch is ended, so a mistyped date or kind
    // is not taken for success.
    if (deleted == 0) {
        return Fail(context, "nothing matched: case " + std::to_string(id) + " has no event on " +
                                 EventDateText(day) +
                                 (kind ? " of kind " + ShownText::Typed(*kind) : ShownText()));
    }
    return Succeed(
        context, Json::MakeObject().Set("deleted", deleted),
        "deleted " + std::to_string(deleted) + " event(s) of case " + std::to_string(id) + "\n");
}

const std::vector<EventAction>& Actions() {
    // Built once on first use; RunDbEvent searches the actions in this order.
    static const std::vector<EventAction> kActions{
        {"add", {"date", "time", "kind", "note"}, AddEvent},
        {"list", {}, ListEvents},
        {"delete", {"date", "kind"}, DeleteEvents},
    };
    return kActions;
}

}  // namespace

int RunDbEvent(CommandContext& context) {
    const auto& words = context.args.Positionals();
    // The size check inside the predicate means a wrong number of words matches no action, as with
    // db event add given no id.
    const auto action = std::find_if(Actions().begin(), Actions().end(), [&](const auto& a) {
        return words.size() == 3 && words[1] == a.name;
    });
    if (action == Actions().end()) {
        return DbUsageError(context, "db event takes add, list or delete and a case id");
    }
    // Reached only with three words, so words[2] exists; zero, negative and non-numeric ids are
    // usage errors.
    const std::optional<int> id = ReadWholeInteger(words[2]);
    if (!id || *id <= 0) return DbUsageError(context, "a case id is a positive whole number");
    // Example: db event list 5 --kind x is refused, since list accepts none of these options.
    for (const char* option : {"date", "time", "kind", "note"}) {
        if (context.args.Has(option) &&
            std::find_if(action->options.begin(), action->options.end(), [&](const char* o) {
                return std::string_view(o) == option;
            }) == action->options.end()) {
            return DbUsageError(
                context, "db event " + std::string(action->name) + " does not take --" + option);
        }
    }
    MRecordBase store;
    int status = kExitOk;
    // The store is opened only after every usage check has passed.
    if (!OpenCaseStore(context, store, status)) return status;
    return action->run(context, store, *id);
}

}  // namespace tavrel::cli
