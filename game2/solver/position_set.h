// SPDX-License-Identifier: GPL-3.0-or-later
// The positions the search has reached, by fingerprint: an open-addressing
// hash set that grows by doubling up to a memory budget and then reports
// that it is full, so that the search ends with "unknown" instead of
// running out of memory.
#pragma once

#include "game2/solver/search_state.h"

#include <cstddef>
#include <vector>

namespace game2::solver {

class PositionSet {
public:
    // At most `budgetBytes` are held, the growing included (the old and the
    // new table live side by side while the entries move over).
    explicit PositionSet(std::size_t budgetBytes);

    enum class Insert { Added, Known, Full };
    Insert Add(const Fingerprint& f);

    std::size_t Size() const { return size_; }
    std::size_t Bytes() const { return slots_.size() * sizeof(Fingerprint); }

private:
    bool Grow();
    void Place(const Fingerprint& f);

    std::vector<Fingerprint> slots_; // a == 0: free
    std::size_t size_ = 0;
    std::size_t maxSlots_ = 0;
};

} // namespace game2::solver
