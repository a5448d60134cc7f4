#pragma once

#include <QString>
#include <string_view>

namespace tavrel {

// A UTF-8 text of the core as a Qt string.
inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tavrel
