/*
 * Finds the character's code, then asks editCommandFor whether the line editor would type it.
 */
#include "console/platform/TypedCharacter.h"

#include "console/keys/EditCommand.h"
#include "console/keys/Key.h"
#include "console/platform/CellCharacter.h"

namespace monozero {

std::optional<std::uint8_t> typedCode(char32_t character) {
    constexpr char32_t DELETE_CONTROL = 0x7F;
    const auto code = codeOfUnicode(character);
    // The missing code must be ruled out first, because the last test reads it.
    if (!code || character == DELETE_CONTROL ||
        editCommandFor(Key::character(*code)) != EditCommand::Type) {
        return std::nullopt;
    }
    return code;
}

}  // namespace monozero
