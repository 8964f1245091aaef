// Where a granted-items window puts its groups: the groups with an amount
// above zero take the slots in group order, the others are hidden.
#pragma once

#include <array>
#include <cstddef>

template <std::size_t N>
std::array<int, N> grantedSlots(const std::array<long long, N>& amounts) {
    std::array<int, N> slots{};
    int next = 0;
    for (std::size_t i = 0; i < N; ++i) slots[i] = amounts[i] > 0 ? next++ : -1;
    return slots;
}
