// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/solver/position_set.h"

namespace game2::solver {

namespace {

constexpr std::size_t FirstSlots = std::size_t{1} << 14;

// A fingerprint with a == 0 would read as a free slot.
Fingerprint Stored(Fingerprint f)
{
    if (f.a == 0)
        f.a = 1;
    return f;
}

} // namespace

PositionSet::PositionSet(std::size_t budgetBytes)
{
    // The largest power of two whose table fits the budget beside the one
    // of half its size it grows from.
    maxSlots_ = FirstSlots;
    while ((maxSlots_ * 2 + maxSlots_) * sizeof(Fingerprint) <= budgetBytes)
        maxSlots_ *= 2;
    slots_.assign(FirstSlots, Fingerprint{});
}

void PositionSet::Place(const Fingerprint& f)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = f.a & mask;
    while (slots_[i].a != 0)
        i = (i + 1) & mask;
    slots_[i] = f;
}

bool PositionSet::Grow()
{
    if (slots_.size() >= maxSlots_)
        return false;
    std::vector<Fingerprint> old(slots_.size() * 2, Fingerprint{});
    old.swap(slots_);
    for (const Fingerprint& f : old)
        if (f.a != 0)
            Place(f);
    return true;
}

PositionSet::Insert PositionSet::Add(const Fingerprint& raw)
{
    const Fingerprint f = Stored(raw);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = f.a & mask;
    while (slots_[i].a != 0) {
        if (slots_[i].a == f.a && slots_[i].b == f.b)
            return Insert::Known;
        i = (i + 1) & mask;
    }
    // Half full: grow while the budget allows, then fill up to seven in
    // eight slots before giving up.
    if ((size_ + 1) * 2 > slots_.size() && !Grow() && (size_ + 1) * 8 > slots_.size() * 7)
        return Insert::Full;
    if (slots_.size() != mask + 1)
        Place(f);
    else
        slots_[i] = f;
    ++size_;
    return Insert::Added;
}

} // namespace game2::solver
