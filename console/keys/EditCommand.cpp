#include "console/keys/EditCommand.h"

namespace monozero {

namespace {

bool isAltBellCharacter(std::uint8_t code) {
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
           (code >= '0' && code <= '9') || code == '-' || code == '=';
}

EditCommand characterCommand(std::uint8_t code, std::uint8_t modifiers) {
    if ((modifiers & ALT) != 0) {
        return isAltBellCharacter(code) ? EditCommand::Bell : EditCommand::Ignore;
    }
    if (code >= ' ') {
        return EditCommand::Type;
    }
    switch (code) {
        case 1:  // Ctrl+A and the other codes with no editing meaning are typed as glyphs
        case 4:
        case 15:
        case 16:
        case 17:
        case 19:
        case 22:
        case 23:
        case 24:
        case 25:
        case 26:
            return EditCommand::Type;
        case 2:  // Ctrl+B
            return EditCommand::WordLeft;
        case CTRL_C:
            return EditCommand::Break;
        case 5:  // Ctrl+E
            return EditCommand::DeleteToEnd;
        case 6:  // Ctrl+F
            return EditCommand::WordRight;
        case BACKSPACE:
            return EditCommand::DeleteBefore;
        case TAB:
            // Ctrl+Tab is a key of its own, unlike Ctrl+I, which arrives as the bare code.
            if ((modifiers & CTRL) != 0) {
                return EditCommand::Ignore;
            }
            return (modifiers & SHIFT) != 0 ? EditCommand::Bell : EditCommand::Tab;
        case CTRL_ENTER:
            return EditCommand::InsertOff;
        case 11:  // Ctrl+K
            return EditCommand::Home;
        case ENTER:
            return EditCommand::Accept;
        case 14:  // Ctrl+N
            return EditCommand::End;
        case 18:  // Ctrl+R
            return EditCommand::ToggleInsert;
        case 20:  // Ctrl+T
            return EditCommand::ToggleLegend;
        case 21:  // Ctrl+U
        case ESCAPE:
            return EditCommand::EraseLine;
        case 28:  // Ctrl+backslash
            return EditCommand::Right;
        case 29:  // Ctrl+]
            return EditCommand::Left;
        default:  // 0 (Ctrl+2), 7 (Ctrl+G), 12 (Ctrl+L), 30 (Ctrl+^), 31 (Ctrl+_)
            return EditCommand::Bell;
    }
}

EditCommand namedCommand(KeyName name, std::uint8_t modifiers) {
    const bool ctrl = (modifiers & CTRL) != 0;
    const bool alt = (modifiers & ALT) != 0;
    switch (name) {
        case KeyName::Up:
        case KeyName::Down:
            // Refused alone (or with Shift); with Ctrl or Alt they are keys the editor
            // does not know.
            return ctrl || alt ? EditCommand::Ignore : EditCommand::Bell;
        case KeyName::PageUp:
        case KeyName::PageDown:
            return alt ? EditCommand::Ignore : EditCommand::Bell;
        case KeyName::Break:
            return EditCommand::Break;
        case KeyName::PrintScreen:
            return ctrl ? EditCommand::Bell : EditCommand::Ignore;
        default:
            break;
    }
    // The remaining keys mean something only alone or with Ctrl (Shift changes nothing);
    // with Alt they are keys the editor does not know.
    if (alt) {
        return EditCommand::Ignore;
    }
    switch (name) {
        case KeyName::Left:
            return ctrl ? EditCommand::WordLeft : EditCommand::Left;
        case KeyName::Right:
            return ctrl ? EditCommand::WordRight : EditCommand::Right;
        case KeyName::Home:
            return ctrl ? EditCommand::Bell : EditCommand::Home;
        case KeyName::End:
            return ctrl ? EditCommand::DeleteToEnd : EditCommand::End;
        case KeyName::Insert:
            return ctrl ? EditCommand::Ignore : EditCommand::ToggleInsert;
        case KeyName::Delete:
            return ctrl ? EditCommand::Ignore : EditCommand::DeleteUnder;
        default:
            return EditCommand::Ignore;
    }
}

EditCommand functionCommand(std::uint8_t modifiers) {
    return modifiers == NO_MODIFIER ? EditCommand::Ignore : EditCommand::Bell;
}

}  // namespace

EditCommand editCommandFor(Key key) {
    switch (key.name) {
        case KeyName::Character:
            return characterCommand(key.code, key.modifiers);
        case KeyName::Function:
            return functionCommand(key.modifiers);
        default:
            return namedCommand(key.name, key.modifiers);
    }
}

bool switchesInsertOff(EditCommand command) {
    switch (command) {
        case EditCommand::Accept:
        case EditCommand::EraseLine:
        case EditCommand::DeleteToEnd:
        case EditCommand::Left:
        case EditCommand::Right:
        case EditCommand::Home:
        case EditCommand::End:
        case EditCommand::WordLeft:
        case EditCommand::WordRight:
        case EditCommand::InsertOff:
            return true;
        default:
            return false;
    }
}

}  // namespace monozero
