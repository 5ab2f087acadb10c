/*
 * Packs the keys and buttons held during a mouse event into one byte, one bit per enumerator, so a
 * state is cheap to pass and compares by value.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

namespace tessolan {

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and mouse buttons held while a mouse event happened.
enum class TShift : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(std::initializer_list<TShift> shifts)
    {
        for (TShift shift : shifts)
            Include(shift);
    }

    constexpr void Include(TShift shift) { FBits = static_cast<std::uint8_t>(FBits | Bit(shift)); }
    constexpr bool Contains(TShift shift) const { return (FBits & Bit(shift)) != 0; }

    constexpr bool operator==(const TShiftState&) const = default;

private:
    // The enumerator's position picks the bit: ssLeft is 3, so its bit is 1u << 3 = 8. The seven
    // enumerators fit the byte, and a ninth would be cut off.
    static constexpr unsigned Bit(TShift shift) { return 1u << static_cast<unsigned>(shift); }

    std::uint8_t FBits = 0;
};

} // namespace tessolan
