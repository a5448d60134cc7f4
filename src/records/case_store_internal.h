/*
 * Shares the store's messages and two templates that decide how an operation gets its connection.
 * Single runs the operation at once inside a batch, or else opens the connection around it and
 * closes it afterwards. Write runs the operation in its own write batch, commits it when it
 * succeeds, and cancels it when the operation returns the failure value.
 */
#pragma once

#include "records/case_store.h"

namespace tavrel {

inline constexpr const char* kOpenFailed = "无法创建或者打开数据库！";
inline constexpr const char* kSaveFailed = "无法保存案例！";
inline constexpr const char* kWriteInReadBatch = "无法在只读的批处理中写入！";
// The rows the last statement changed.
inline constexpr const char* kSelectChanges = "select changes();";

template <typename Result, typename Operation>
Result MRecordBase::Single(Result failure, Operation operation) {
    // Inside a batch the connection is already open and must stay open, so nothing is opened or
    // closed.
    if (batchDepth_ > 0) return operation();
    if (!OpenConnection(false)) return failure;
    const Result result = operation();
    CloseConnection();
    return result;
}

template <typename Result, typename Operation>
Result MRecordBase::Write(Result failure, const char* message, Operation operation) {
    // Inside a read batch any write is refused.
    if (batchDepth_ > 0) {
        if (batchWrites_) return operation();
        lastError_ = kWriteInReadBatch;
        return failure;
    }
    writeMessage_ = message;
    Result result = failure;
    if (BeginBatch(BatchKind::kWrite)) {
        result = operation();
        // A result equal to the failure value counts as failure, so the failure value must never
        // be a valid success, as -1 is never a case id.
        if (result == failure) {
            CancelBatch();
        } else if (!EndBatch()) {
            result = failure;
        }
    }
    // The default message is restored whether the batch succeeded or not.
    writeMessage_ = kSaveFailed;
    return result;
}

}  // namespace tavrel
