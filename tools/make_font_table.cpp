// Build step: turns the readable font asset into the glyph table of the console.
//
// The asset holds, for every code 0 to 255, a line "code N" (anything after the number is a
// free note) followed by eight rows of eight characters, '#' for a lit pixel and '.' for a dark
// one. Lines starting with ';' and empty lines between glyphs are ignored. Any gap, duplicate or
// malformed row fails the build.
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

int fail(int lineNumber, const std::string& message) {
    std::cerr << "font asset line " << lineNumber << ": " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_font_table ASSET OUTPUT.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 1;
    }
    std::array<std::array<std::uint8_t, 8>, 256> glyphs{};
    std::array<bool, 256> seen{};
    std::string line;
    int lineNumber = 0;
    int current = -1;
    int rowsRead = 8;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (rowsRead < 8) {
            if (line.size() != 8 || line.find_first_not_of("#.") != std::string::npos) {
                return fail(lineNumber, "expected a row of eight '#' or '.'");
            }
            std::uint8_t bits = 0;
            for (char c : line) {
                bits = static_cast<std::uint8_t>((bits << 1) | (c == '#' ? 1 : 0));
            }
            glyphs[static_cast<std::size_t>(current)][static_cast<std::size_t>(rowsRead)] = bits;
            ++rowsRead;
            continue;
        }
        if (line.empty() || line[0] == ';') {
            continue;
        }
        std::istringstream header(line);
        std::string word;
        int code = -1;
        if (!(header >> word >> code) || word != "code" || code < 0 || code > 255) {
            return fail(lineNumber, "expected \"code N\" with N from 0 to 255");
        }
        if (seen[static_cast<std::size_t>(code)]) {
            return fail(lineNumber, "code " + std::to_string(code) + " appears twice");
        }
        seen[static_cast<std::size_t>(code)] = true;
        current = code;
        rowsRead = 0;
    }
    if (rowsRead < 8) {
        return fail(lineNumber, "the last glyph has fewer than eight rows");
    }
    for (int code = 0; code < 256; ++code) {
        if (!seen[static_cast<std::size_t>(code)]) {
            return fail(lineNumber, "code " + std::to_string(code) + " is missing");
        }
    }

    std::ofstream out(argv[2]);
    out << "// Generated from the font asset by make_font_table; do not edit.\n"
           "#include \"console/screen/Font.h\"\n\n"
           "namespace monozero {\n\nnamespace {\n\n"
           "constexpr std::array<Glyph, 256> GLYPHS{{\n";
    for (const auto& glyph : glyphs) {
        out << "    {";
        for (std::size_t row = 0; row < glyph.size(); ++row) {
            out << (row == 0 ? "" : ", ") << static_cast<int>(glyph[row]);
        }
        out << "},\n";
    }
    out << "}};\n\n}  // namespace\n\n"
           "const Glyph& glyphOf(std::uint8_t code) { return GLYPHS[code]; }\n\n"
           "}  // namespace monozero\n";
    return out ? 0 : 1;
}
