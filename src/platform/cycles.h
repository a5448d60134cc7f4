#pragma once

#include <algorithm>
#include <initializer_list>

namespace tavrel {

// Counting round a cycle (ten stems, twelve branches or palaces, sixty pillars): the remainder
// of `a` by `n` in 0 … n - 1, for a negative `a` too.
constexpr int Mod(int a, int n) { return (a % n + n) % n; }
constexpr int Mod12(int a) { return Mod(a, 12); }

// Whether `value` is one of a few listed ones, as the tables of spirits and patterns state them.
constexpr bool In(int value, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

}  // namespace tavrel
