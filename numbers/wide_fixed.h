// Unsigned fixed-point numbers of N 64-bit limbs: one limb of whole units and N - 1 limbs of
// fraction. The working numbers of the correctly rounded sine and cosine: every operation truncates
// to the last fraction bit, so each one is off by less than one unit of that bit.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace molvekan {

template <int N>
struct WideFixed {
    static_assert(N >= 2);
    __extension__ using Wide = unsigned __int128;
    static constexpr int kFractionBits = 64 * (N - 1);

    // Little-endian: limbs[N - 1] holds the whole units.
    std::array<std::uint64_t, N> limbs{};

    static WideFixed whole(std::uint64_t units) {
        WideFixed result;
        result.limbs[N - 1] = units;
        return result;
    }

    bool isZero() const {
        for (const std::uint64_t limb : limbs) {
            if (limb != 0) return false;
        }
        return true;
    }

    friend bool operator<(const WideFixed& a, const WideFixed& b) {
        for (int i = N - 1; i >= 0; --i) {
            if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i];
        }
        return false;
    }

    friend WideFixed operator+(const WideFixed& a, const WideFixed& b) {
        WideFixed sum;
        std::uint64_t carry = 0;
        for (int i = 0; i < N; ++i) {
            const Wide s = Wide{a.limbs[i]} + b.limbs[i] + carry;
            sum.limbs[i] = static_cast<std::uint64_t>(s);
            carry = static_cast<std::uint64_t>(s >> 64);
        }
        return sum;
    }

    // Needs b <= a.
    friend WideFixed operator-(const WideFixed& a, const WideFixed& b) {
        WideFixed difference;
        std::uint64_t borrow = 0;
        for (int i = 0; i < N; ++i) {
            const Wide d = Wide{a.limbs[i]} - b.limbs[i] - borrow;
            difference.limbs[i] = static_cast<std::uint64_t>(d);
            borrow = (d >> 64) != 0 ? 1 : 0;
        }
        return difference;
    }

    // The product's whole units must fit one limb.
    friend WideFixed operator*(const WideFixed& a, const WideFixed& b) {
        std::array<std::uint64_t, 2 * N> product{};
        for (int i = 0; i < N; ++i) {
            std::uint64_t carry = 0;
            for (int j = 0; j < N; ++j) {
                const Wide p = Wide{a.limbs[i]} * b.limbs[j] + product[i + j] + carry;
                product[i + j] = static_cast<std::uint64_t>(p);
                carry = static_cast<std::uint64_t>(p >> 64);
            }
            product[i + N] = carry;
        }
        WideFixed result;
        for (int i = 0; i < N; ++i) result.limbs[i] = product[i + N - 1];
        return result;
    }

    WideFixed dividedBy(std::uint64_t divisor) const {
        WideFixed quotient;
        Wide remainder = 0;
        for (int i = N - 1; i >= 0; --i) {
            const Wide part = (remainder << 64) | limbs[i];
            quotient.limbs[i] = static_cast<std::uint64_t>(part / divisor);
            remainder = part % divisor;
        }
        return quotient;
    }

    WideFixed doubled() const {
        WideFixed result;
        for (int i = N - 1; i > 0; --i) result.limbs[i] = (limbs[i] << 1) | (limbs[i - 1] >> 63);
        result.limbs[0] = limbs[0] << 1;
        return result;
    }

    WideFixed halved() const {
        WideFixed result;
        for (int i = 0; i < N - 1; ++i) result.limbs[i] = (limbs[i] >> 1) | (limbs[i + 1] << 63);
        result.limbs[N - 1] = limbs[N - 1] >> 1;
        return result;
    }

    // The same number with one limb fewer of fraction, truncated.
    WideFixed<N - 1> shortened() const {
        WideFixed<N - 1> result;
        for (int i = 0; i < N - 1; ++i) result.limbs[i] = limbs[i + 1];
        return result;
    }

    // Index of the highest set bit counted from the lowest fraction bit; -1 for zero.
    int highestBit() const {
        for (int i = N - 1; i >= 0; --i) {
            if (limbs[i] != 0) return 64 * i + 63 - std::countl_zero(limbs[i]);
        }
        return -1;
    }

    // `count` (1..64) bits starting at bit `position` (counted as in highestBit); bits below
    // the lowest fraction bit read as 0.
    std::uint64_t bitsAt(int position, int count) const {
        std::uint64_t bits = 0;
        for (int k = count - 1; k >= 0; --k) {
            const int bit = position + k;
            const bool set = bit >= 0 && bit < 64 * N && ((limbs[bit / 64] >> (bit % 64)) & 1) != 0;
            bits = (bits << 1) | (set ? 1 : 0);
        }
        return bits;
    }
};

}  // namespace molvekan
