/*
 * Deals piece numbers from a seeded generator, so the same seed and mode give the same sequence.
 * Without the bag each number is drawn on its own; with it, the numbers are shuffled and dealt out
 * once each before the next shuffle.
 */
#include "standin/piece_source.h"

#include <utility>

namespace tessolan {

TPieceSource::TPieceSource(std::uint64_t seed, bool bag) : FState(seed), FBag(bag)
{
}

// SplitMix64: tiny, fast and fully specified, unlike the standard distributions.
std::uint64_t TPieceSource::NextRandom()
{
    std::uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int TPieceSource::Below(int bound)
{
    // The bound must be above zero, as it is the divisor.
    return static_cast<int>(NextRandom() % static_cast<std::uint64_t>(bound));
}

int TPieceSource::Next()
{
    const int pieceCount = static_cast<int>(FBagPieces.size());
    if (!FBag)
        return Below(pieceCount);
    if (FBagLeft == 0) {
        for (int i = 0; i < pieceCount; ++i)
            FBagPieces[i] = i;
        // Swaps each place, from the last down, with one at or below it; i + 1 lets a number stay
        // where it is.
        for (int i = pieceCount - 1; i > 0; --i)
            std::swap(FBagPieces[i], FBagPieces[Below(i + 1)]);
        FBagLeft = pieceCount;
    }
    return FBagPieces[--FBagLeft];
}

} // namespace tessolan
