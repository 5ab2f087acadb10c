#pragma once

#include <array>
#include <cstdint>

namespace tessolan {

// A reproducible stream of piece indices 0 to 6: uniform at random, or dealt from
// shuffled bags of all seven. The same seed gives the same pieces on every machine.
class TPieceSource {
public:
    TPieceSource(std::uint64_t seed, bool bag);

    int Next();

private:
    std::uint64_t NextRandom();
    int Below(int bound);

    std::uint64_t FState;
    bool FBag;
    std::array<int, 7> FBagPieces{};
    int FBagLeft = 0;
};

} // namespace tessolan
