#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace monozero::fuzz {

// Takes a fuzz input apart into the choices and values of one run. Past the end every byte
// reads as 0, so that any input, however short, is a whole run.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool done() const { return next_ >= bytes_.size(); }

    std::uint8_t byte() { return done() ? 0 : bytes_[next_++]; }

    // `count` bytes (at most 4), the first one highest.
    std::uint32_t bytes(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            value = (value << 8U) | byte();
        }
        return value;
    }

    std::uint32_t word() { return bytes(4); }

    // A text of up to 255 bytes, its length first.
    std::string_view text() {
        const std::size_t wanted = byte();
        const std::size_t left = bytes_.size() - std::min(next_, bytes_.size());
        const std::size_t length = std::min(wanted, left);
        const std::string_view taken(reinterpret_cast<const char*>(bytes_.data()) + next_, length);
        next_ += length;
        return taken;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
};

}  // namespace monozero::fuzz
