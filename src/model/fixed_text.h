// A length-prefixed text of fixed capacity, as held in player records and
// written to the data file: one length byte, then Capacity character bytes of
// code page 437. Bytes past the length carry no meaning but are kept, so a
// record read from a file is written back byte for byte.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brevanto {

template <std::size_t Capacity>
struct FixedText {
    std::uint8_t length = 0;
    std::array<char, Capacity> bytes{};

    static constexpr std::size_t kCapacity = Capacity;

    FixedText() = default;
    FixedText(std::string_view s) { Assign(s); }  // NOLINT: implicit on purpose

    // Stores s cut to the capacity; the bytes beyond the new length are left.
    void Assign(std::string_view s) {
        std::size_t n = std::min(s.size(), Capacity);
        std::copy_n(s.data(), n, bytes.begin());
        length = static_cast<std::uint8_t>(n);
    }
    FixedText& operator=(std::string_view s) {
        Assign(s);
        return *this;
    }

    // The meaningful characters. A length byte beyond the capacity (only
    // possible from a damaged file) is read as the capacity.
    std::string_view View() const {
        return std::string_view(bytes.data(), std::min<std::size_t>(length, Capacity));
    }
    std::string Str() const { return std::string(View()); }
    std::size_t Size() const { return View().size(); }
    bool Empty() const { return Size() == 0; }

    bool operator==(std::string_view s) const { return View() == s; }
    friend bool operator==(const FixedText& a, const FixedText& b) { return a.View() == b.View(); }
};

}  // namespace brevanto
