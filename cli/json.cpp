/*
 * Builds and prints JSON documents. Set and Push grow an object or an array in place and return
 * the same value, so calls chain. DumpTo walks the variant with a visitor and appends compact
 * text, recursing into arrays and objects. JsonQuote writes every string literal, escaping control
 * characters and replacing malformed UTF-8.
 */
#include "json.h"

#include <charconv>
#include <cmath>

#include "platform/text_script.h"
#include "platform/utf8.h"

namespace tavrel::cli {

Json& Json::Set(std::string key, Json value) {
    // std::get throws std::bad_variant_access when this value is not an object.
    auto& members = std::get<Object>(value_);
    // The linear search keeps insertion order, and a repeated key replaces the earlier value in
    // its slot: Set("a",1).Set("b",2).Set("a",3) dumps as {"a": 3, "b": 2}.
    for (auto& member : members) {
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    }
    members.emplace_back(std::move(key), std::move(value));
    return *this;
}

Json& Json::Push(Json value) {
    // As with Set, std::get throws when this value is not an array.
    std::get<Array>(value_).push_back(std::move(value));
    return *this;
}

std::string Json::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

void Json::DumpTo(std::string& out) const {
    struct Visitor {
        std::string& out;
        void operator()(std::nullptr_t) const { out += "null"; }
        void operator()(bool value) const { out += value ? "true" : "false"; }
        void operator()(std::int64_t value) const { out += std::to_string(value); }
        void operator()(double value) const {
            // NaN and the infinities have no JSON form, so they print as null.
            if (!std::isfinite(value)) {
                out += "null";
                return;
            }
            // Shortest text that reads back as the same double: full precision, no noise.
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            out.append(buffer, result.ptr);
        }
        // Plain strings go through Shown first, which puts program text into the output script;
        // typed strings are quoted as given.
        void operator()(const std::string& value) const { out += JsonQuote(Shown(value)); }
        void operator()(const TypedString& typed) const { out += JsonQuote(typed.value); }
        void operator()(const Array& items) const {
            out += '[';
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) out += ", ";
                items[i].DumpTo(out);
            }
            out += ']';
        }
        void operator()(const Object& members) const {
            out += '{';
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (i > 0) out += ", ";
                out += JsonQuote(members[i].first);
                out += ": ";
                members[i].second.DumpTo(out);
            }
            out += '}';
        }
    };
    std::visit(Visitor{out}, value_);
}

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            // Non-ASCII bytes are copied as whole UTF-8 sequences, not escaped. A byte that starts
            // no valid sequence becomes one U+FFFD, and the scan resumes at the next byte.
            const std::size_t length = Utf8SequenceLength(text, pos);
            if (length == 0) {
                AppendUtf8(out, kReplacementCharacter);
            } else {
                out.append(text.substr(pos, length));
                // Only length − 1 is added because the loop's own increment steps past the
                // sequence's last byte.
                pos += length - 1;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace tavrel::cli
