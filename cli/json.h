#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tavrel::cli {

// A JSON value built by a command and printed as one document. A string is the program's words,
// printed in the output's script, unless it is made with Typed.
class Json {
  public:
    using Array = std::vector<Json>;
    // Members keep the order in which they were set.
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() : value_(nullptr) {}
    Json(std::nullptr_t) : value_(nullptr) {}
    Json(bool value) : value_(value) {}
    Json(int value) : value_(static_cast<std::int64_t>(value)) {}
    Json(std::int64_t value) : value_(value) {}
    Json(double value) : value_(value) {}
    Json(const char* value) : value_(std::string(value)) {}
    Json(std::string value) : value_(std::move(value)) {}
    Json(std::string_view value) : value_(std::string(value)) {}
    Json(Array value) : value_(std::move(value)) {}

    static Json MakeObject() { return Json(Object{}); }
    static Json MakeArray() { return Json(Array{}); }
    // A string printed as it is given: the user's text (a name, a place, a path), or a text
    // already in the output's script.
    static Json Typed(std::string_view value) { return Json(TypedString{std::string(value)}); }

    // Sets a member of an object (the value must be an object).
    Json& Set(std::string key, Json value);
    // Appends to an array (the value must be an array).
    Json& Push(Json value);

    std::string Dump() const;
    // Appends the same text to `out`: a long list can be written item by item without keeping
    // every item's document.
    void DumpTo(std::string& out) const;

  private:
    struct TypedString {
        std::string value;
    };

    explicit Json(Object value) : value_(std::move(value)) {}
    explicit Json(TypedString value) : value_(std::move(value)) {}

    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, TypedString, Array,
                 Object>
        value_;
};

// A JSON string literal; bytes that are not well-formed UTF-8 become U+FFFD.
std::string JsonQuote(std::string_view text);

}  // namespace tavrel::cli
