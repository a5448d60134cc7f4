#pragma once

#include <QString>

namespace tavrel {

// A new widget with its control name set, so tests and readers find it by that name.
template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace tavrel
