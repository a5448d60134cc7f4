#include "records/store_check.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/file_util.h"
#include "records/case_store.h"
#include "records/sqlite_connection.h"
#include "records/store_rows.h"
#include "records/store_schema.h"

namespace tavrel {

namespace {

// How the refusals of one kind of intake speak of the file.
struct IntakeWords {
    std::string subject;
    std::string verb;
    std::string damaged;
    // An import makes a case's texts fit as it takes them in; a restore keeps them as they are.
    bool textsMadeFit;
};

const IntakeWords& WordsOf(StoreIntake intake) {
    static const IntakeWords kRestore{"备份的数据库", "还原", "备份的db文件已经损坏，无法还原！",
                                      false};
    static const IntakeWords kImport{"导入的数据库", "导入", "无法打开导入的数据库文件！", true};
    return intake == StoreIntake::kRestore ? kRestore : kImport;
}

std::string Refusal(const IntakeWords& words, const std::string& what) {
    return words.subject + what + "，无法" + words.verb + "！";
}

std::optional<std::int64_t> IntegerOf(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The single text a one-cell query answers, or nullopt.
std::optional<std::string> OneCell(SqliteConnection& connection, std::string_view sql) {
    TContentValues rows;
    if (!connection.GetTable(sql, {}, rows) || rows.size() != 1 || rows.front().size() != 1) {
        return std::nullopt;
    }
    return rows.front().begin()->second;
}

// A file in write-ahead-log mode is read together with its log and then made a plain file, so
// that what is checked is the file alone.
bool Checkpointed(SqliteConnection& file) {
    const std::optional<std::string> mode = OneCell(file, "pragma journal_mode;");
    if (!mode) return false;
    return *mode != "wal" || OneCell(file, "pragma journal_mode = delete;") == "delete";
}

bool IsWhole(SqliteConnection& file) { return OneCell(file, "pragma integrity_check;") == "ok"; }

struct SchemaObject {
    std::string type;
    std::string name;
};

std::optional<std::vector<SchemaObject>> ObjectsOf(SqliteConnection& connection) {
    std::vector<SchemaObject> objects;
    const bool read = connection.ForEachRow(
        "select type, name from sqlite_master;", {}, [&](const auto&, const auto& cells) {
            objects.push_back({std::string(cells[0]), std::string(cells[1])});
        });
    if (!read) return std::nullopt;
    return objects;
}

std::string KindName(const std::string& type) {
    if (type == "table") return "表";
    if (type == "index") return "索引";
    if (type == "view") return "视图";
    if (type == "trigger") return "触发器";
    return "对象";
}

// What the objects of the file have that the layout has not, or lack; "" when they are the same.
std::optional<std::string> ObjectDifference(SqliteConnection& file, SqliteConnection& layout) {
    const auto have = ObjectsOf(file);
    const auto want = ObjectsOf(layout);
    if (!have || !want) return std::nullopt;
    const auto named = [](const std::vector<SchemaObject>& objects, const std::string& name) {
        return std::find_if(objects.begin(), objects.end(),
                            [&](const SchemaObject& object) { return object.name == name; });
    };
    for (const SchemaObject& object : *want) {
        const auto found = named(*have, object.name);
        if (found == have->end()) return "缺少" + KindName(object.type) + " " + object.name;
        if (found->type != object.type) {
            return "中 " + object.name + " 是" + KindName(found->type) + "而不是" +
                   KindName(object.type);
        }
    }
    for (const SchemaObject& object : *have) {
        if (named(*want, object.name) == want->end()) {
            return "含有多余的" + KindName(object.type) + " " + object.name;
        }
    }
    return "";
}

struct Column {
    std::string name;
    std::string type;
    // Whether it may be null, its default and its place in the primary key.
    std::string rest;
};

std::optional<std::vector<Column>> ColumnsOf(SqliteConnection& connection,
                                             const std::string& table) {
    std::vector<Column> columns;
    const bool read = connection.ForEachRow(
        "select name, type, \"notnull\" || ',' || quote(dflt_value) || ',' || pk from "
        "pragma_table_info(?);",
        {table}, [&](const auto&, const auto& cells) {
            columns.push_back(
                {std::string(cells[0]), std::string(cells[1]), std::string(cells[2])});
        });
    if (!read) return std::nullopt;
    return columns;
}

std::string TypeName(const std::string& type) { return type.empty() ? "无类型" : type; }

// How one table of the file differs from the layout's, "" when it does not.
std::optional<std::string> TableDifference(SqliteConnection& file, SqliteConnection& layout,
                                           const std::string& table) {
    const auto have = ColumnsOf(file, table);
    const auto want = ColumnsOf(layout, table);
    if (!have || !want) return std::nullopt;
    const auto lacks = [](const std::vector<Column>& columns, const std::string& name) {
        return std::none_of(columns.begin(), columns.end(),
                            [&](const Column& column) { return column.name == name; });
    };
    for (const Column& column : *have) {
        if (lacks(*want, column.name)) return table + " 多了列 " + column.name;
    }
    for (const Column& column : *want) {
        if (lacks(*have, column.name)) return table + " 少了列 " + column.name;
    }
    for (std::size_t i = 0; i < want->size(); ++i) {
        const Column& found = (*have)[i];
        const Column& expected = (*want)[i];
        if (found.name != expected.name) return table + " 的列顺序不同";
        if (found.type != expected.type) {
            return table + " 的列 " + found.name + " 的类型是 " + TypeName(found.type) +
                   " 而不是 " + TypeName(expected.type);
        }
        if (found.rest != expected.rest) return table + " 的列 " + found.name + " 的定义不同";
    }
    return "";
}

// How the file's layout differs from that of its version, as the end of a refusal; "" when it
// does not.
std::optional<std::string> LayoutDifference(SqliteConnection& file, int version) {
    SqliteConnection layout;
    if (layout.Open(":memory:") != 0 || !CreateLayoutOfVersion(layout, version)) {
        return std::nullopt;
    }
    const std::optional<std::string> objects = ObjectDifference(file, layout);
    if (!objects || !objects->empty()) return objects;
    const auto tables = ObjectsOf(layout);
    if (!tables) return std::nullopt;
    for (const SchemaObject& table : *tables) {
        if (table.type != "table") continue;
        const std::optional<std::string> difference = TableDifference(file, layout, table.name);
        if (!difference) return std::nullopt;
        if (!difference->empty()) return "表结构与本程序不同（" + *difference + "）";
    }
    return "";
}

// The first cell of the rows to be copied that this program could not have written, named by
// table, row and column with its value; "" when there is none.
std::optional<std::string> RowsRefusal(SqliteConnection& file, const IntakeWords& words) {
    std::optional<RowProblem> problem;
    if (!FindRowProblem(file, words.textsMadeFit, problem)) return std::nullopt;
    if (!problem) return "";
    const std::string value =
        problem->value.rfind("“", 0) == 0 ? problem->value : " " + problem->value + " ";
    // A row named by its number is set off from the Chinese after it, as the column is.
    const std::string row = std::isdigit(static_cast<unsigned char>(problem->row.back())) != 0
                                ? problem->row + " "
                                : problem->row;
    return Refusal(words, "的表 " + problem->table + " 中" + row + "的列 " + problem->column +
                              " 的值" + value + problem->why);
}

// What is wrong with the rows of a file whose layout is right, "" when nothing is: the next
// case added must get an id above every stored one that still fits in 32 bits.
std::optional<std::string> ContentRefusal(SqliteConnection& file, const IntakeWords& words) {
    TContentValues extra;
    if (!file.GetTable("select typeof(primaryId) as kind, primaryId, baseType from case_extra;", {},
                       extra)) {
        return std::nullopt;
    }
    if (extra.size() != 1) {
        return Refusal(words, "的额外表有 " + std::to_string(extra.size()) + " 行，应当只有一行");
    }
    if (extra.front()["baseType"] != kBaseType) {
        return "不是相同的数据库类型，无法" + words.verb + "！";
    }
    const std::optional<std::int64_t> counter = IntegerOf(extra.front()["primaryId"]);
    if (extra.front()["kind"] != "integer" || !counter) {
        return Refusal(words, "的编号计数器不是整数");
    }
    if (*counter < 0 || *counter >= INT32_MAX) {
        return Refusal(words, "的编号计数器超出范围（" + std::to_string(*counter) + "）");
    }
    TContentValues ids;
    if (!file.GetTable("select min(id) as low, max(id) as high from case_data;", {}, ids) ||
        ids.size() != 1) {
        return std::nullopt;
    }
    // An empty table answers with NULLs.
    if (ids.front()["low"].empty()) return RowsRefusal(file, words);
    const std::optional<std::int64_t> low = IntegerOf(ids.front()["low"]);
    const std::optional<std::int64_t> high = IntegerOf(ids.front()["high"]);
    if (!low || !high) return std::nullopt;
    if (*low < 1) return Refusal(words, "含有编号小于 1 的案例（" + std::to_string(*low) + "）");
    if (*high > *counter) {
        return Refusal(words, "的编号计数器（" + std::to_string(*counter) +
                                  "）小于最大的案例编号（" + std::to_string(*high) + "）");
    }
    return RowsRefusal(file, words);
}

}  // namespace

bool StageStoreFile(const std::string& from, const std::string& to) {
    if (!CopyFileReplacing(from, to)) return false;
    std::error_code error;
    const std::string log = from + "-wal";
    return !std::filesystem::exists(log, error) || CopyFileReplacing(log, to + "-wal");
}

std::string StoreRefusal(const std::string& path, StoreIntake intake) {
    const IntakeWords& words = WordsOf(intake);
    SqliteConnection file;
    if (file.Open(path) != 0 || !Checkpointed(file) || !IsWhole(file)) return words.damaged;
    const int version = StoreVersionOf(file);
    if (version < 0) return words.damaged;
    if (version > kStoreVersion) return NewerStoreMessage(version);
    const std::optional<std::string> layout = LayoutDifference(file, version);
    if (!layout) return words.damaged;
    if (!layout->empty()) return Refusal(words, *layout);
    return ContentRefusal(file, words).value_or(words.damaged);
}

}  // namespace tavrel
