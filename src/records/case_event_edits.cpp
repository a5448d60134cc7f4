/*
 * Changes or removes one stored case event, although the store deletes events only by case, day
 * and kind. RewriteDayOfKind reads the case's events and keeps those of the target's day and kind.
 * It replaces or drops the first exact match, then deletes that group and adds back what remains.
 * InOneWrite runs this inside a write batch that is cancelled on any failure, so a half-rewritten
 * day is not kept.
 */
#include "records/case_event_edits.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tavrel {

namespace {

constexpr const char* kEventGone = "这个事件已经不在了，请重新查看命例！";

bool SameDayAndKind(const TCaseEvent& a, const TCaseEvent& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.kind == b.kind;
}

// Rewrites the events of `event`'s day and kind with the first one equal to `event` replaced
// by `replacement`, or left out when there is none.
bool RewriteDayOfKind(MRecordBase& store, const TCaseEvent& event,
                      const std::optional<TCaseEvent>& replacement, std::string& error) {
    std::vector<TCaseEvent> events;
    if (!store.ReadCaseEvents(event.caseId, events)) {
        error = store.GetLastError();
        return false;
    }
    std::erase_if(events, [&](const TCaseEvent& e) { return !SameDayAndKind(e, event); });
    // The match compares every field, note included, so an event changed or removed since it was
    // shown is not found.
    const auto found = std::find(events.begin(), events.end(), event);
    if (found == events.end()) {
        error = kEventGone;
        return false;
    }
    if (replacement) {
        *found = *replacement;
    } else {
        events.erase(found);
    }
    // Deleting comes before re-adding so the kept events are not doubled; all_of stops at the
    // first failed add.
    const bool written =
        store.DeleteCaseEvents(event.caseId, event.year, event.month, event.day, event.kind) >= 0 &&
        std::all_of(events.begin(), events.end(),
                    [&](const TCaseEvent& e) { return store.AddCaseEvent(e); });
    if (!written) error = store.GetLastError();
    return written;
}

bool InOneWrite(MRecordBase& store, const TCaseEvent& event,
                const std::optional<TCaseEvent>& replacement, std::string& error) {
    if (!store.BeginBatch(MRecordBase::BatchKind::kWrite)) {
        error = store.GetLastError();
        return false;
    }
    if (!RewriteDayOfKind(store, event, replacement, error)) {
        store.CancelBatch();
        return false;
    }
    if (store.EndBatch()) return true;
    error = store.GetLastError();
    return false;
}

}  // namespace

bool DeleteOneCaseEvent(MRecordBase& store, const TCaseEvent& event, std::string& error) {
    return InOneWrite(store, event, std::nullopt, error);
}

bool ChangeCaseEventNote(MRecordBase& store, const TCaseEvent& event, const std::string& note,
                         std::string& error) {
    TCaseEvent changed = event;
    changed.note = note;
    return InOneWrite(store, event, changed, error);
}

}  // namespace tavrel
