#pragma once
// A fixed-size block of device bytes with explicit little-endian accessors. Every
// record that the device sends or that a file holds is one of these, never a packed
// struct, so its layout does not depend on the compiler.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

template <std::size_t N> struct ByteBlock {
    static constexpr std::size_t SIZE = N;

    std::array<uint8_t, N> bytes{};

    static constexpr std::size_t size() { return N; }
    uint8_t* data() { return bytes.data(); }
    const uint8_t* data() const { return bytes.data(); }

    // Unchecked element access, for loops over known ranges.
    uint8_t& operator[](std::size_t i) { return bytes[i]; }
    const uint8_t& operator[](std::size_t i) const { return bytes[i]; }

    // Checked access: a read outside the block gives 0, a write outside it is ignored.
    uint8_t get(std::size_t i) const { return i < N ? bytes[i] : 0; }
    void set(std::size_t i, int value)
    {
        if (i < N)
            bytes[i] = static_cast<uint8_t>(value);
    }

    // Little-endian 16-bit word at offset off (0 when it does not fit).
    uint16_t u16(std::size_t off) const
    {
        if (N < 2 || off > N - 2)
            return 0;
        return static_cast<uint16_t>(bytes[off] | (bytes[off + 1] << 8));
    }
    void setU16(std::size_t off, unsigned value)
    {
        if (N < 2 || off > N - 2)
            return;
        bytes[off] = static_cast<uint8_t>(value & 0xFF);
        bytes[off + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    }

    // Copies count bytes from src into the block at off; parts outside the block are cut.
    void copyFrom(std::size_t off, const uint8_t* src, std::size_t count)
    {
        if (!src || off >= N)
            return;
        if (count > N - off)
            count = N - off;
        std::memcpy(bytes.data() + off, src, count);
    }
    // Copies count bytes from the block at off into dst; parts outside the block are cut.
    void copyTo(std::size_t off, uint8_t* dst, std::size_t count) const
    {
        if (!dst || off >= N)
            return;
        if (count > N - off)
            count = N - off;
        std::memcpy(dst, bytes.data() + off, count);
    }

    void fill(uint8_t value) { bytes.fill(value); }

    friend bool operator==(const ByteBlock& a, const ByteBlock& b) { return a.bytes == b.bytes; }
    friend bool operator!=(const ByteBlock& a, const ByteBlock& b) { return a.bytes != b.bytes; }
};
