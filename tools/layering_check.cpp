// Reads the project's own includes ("..." ones) in every source file of the layered folders and
// reports each one that runs against the direction of the layers:
//
//   app -> game -> table, betting, chance -> state
//   game, table, betting, chance -> the console's face -> console/platform <- console/backends/*
//
// The console's face is Console.h, ProgramRun.h and the value types they hand out; the rooms
// behind it (printing, input, figures, the platform, and the account in console/private) are
// the console's own. The headers in a
// folder's private/ sub-folder are for that folder's own sources: no other folder includes them,
// and neither does a header the folder shows to others. The terminal back end has rooms of its
// own (picture -> cells, keys), and the table of layers itself must run one way.
//
//   layering_check SOURCE_ROOT
//
// Prints "FILE:LINE: LAYER may not include PATH" for every such include and exits 1 when there
// is one, 0 otherwise.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A layer by the folder its files live in, and what its files may include: a folder (its files,
// not those of its sub-folders) or, ending in ".h", one file. A layer's folder matches itself
// only, not its sub-folders, unless it ends in "/*"; "console" alone stands for the console's
// top-level files.
struct Layer {
    std::string_view folder;
    std::vector<std::string_view> mayInclude;
};

// What the game side may see of the console, added to a layer's own list.
std::vector<std::string_view> andTheConsoleFace(std::vector<std::string_view> folders) {
    for (const std::string_view file :
         {"console/Console.h", "console/ProgramRun.h", "console/StopAddress.h",
          "console/keys/Key.h", "console/screen/Screen.h"}) {
        folders.push_back(file);
    }
    return folders;
}

// What every back end may use of the console, added to a back end's own list.
std::vector<std::string_view> inABackEnd(std::vector<std::string_view> folders) {
    for (const std::string_view folder :
         {"console/platform", "console/keys", "console/screen", "fuzz"}) {
        folders.push_back(folder);
    }
    return folders;
}

const std::vector<Layer>& layers() {
    static const std::vector<Layer> table = {
        {"console/screen", {"console/screen"}},
        {"console/keys", {"console/keys"}},
        {"console/platform", {"console/platform", "console/screen", "console/keys"}},
        {"console/text", {"console/text", "console/screen", "fuzz"}},
        {"console/input",
         {"console/input", "console/text", "console/platform", "console/keys", "console/screen"}},
        {"console/graphics", {"console/graphics", "console/screen"}},
        {"console/backends/*", inABackEnd({})},
        // The terminal's rooms: the platform above the picture, the picture above the cells
        // and the keys.
        {"console/backends/terminal",
         inABackEnd({"console/backends/terminal/picture", "console/backends/terminal/cells",
                     "console/backends/terminal/keys"})},
        {"console/backends/terminal/picture",
         inABackEnd({"console/backends/terminal/cells", "console/backends/terminal/keys"})},
        {"console/backends/terminal/cells", inABackEnd({})},
        {"console/backends/terminal/keys", inABackEnd({})},
        {"console",
         {"console", "console/input", "console/text", "console/graphics", "console/platform",
          "console/keys", "console/screen"}},
        {"state", {"state"}},
        {"chance", andTheConsoleFace({"chance", "state"})},
        {"betting", andTheConsoleFace({"betting", "state"})},
        {"table", andTheConsoleFace({"table", "state"})},
        {"game", andTheConsoleFace({"game", "table", "betting", "chance", "state"})},
        {"app", {"*"}},
    };
    return table;
}

std::string folderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

bool startsWithFolder(std::string_view folder, std::string_view prefix) {
    return folder == prefix || (folder.size() > prefix.size() && folder.starts_with(prefix) &&
                                folder[prefix.size()] == '/');
}

// The layer a file of `folder` belongs to: the deepest one whose folder holds it.
const Layer* layerOf(std::string_view folder) {
    const Layer* best = nullptr;
    for (const Layer& layer : layers()) {
        std::string_view name = layer.folder;
        const bool wide = name.ends_with("/*");
        if (wide) {
            name.remove_suffix(2);
        }
        const bool holds = wide ? startsWithFolder(folder, name) && folder != name
                                : startsWithFolder(folder, name);
        if (holds && (best == nullptr || layer.folder.size() > best->folder.size())) {
            best = &layer;
        }
    }
    return best;
}

bool allowed(const Layer& layer, std::string_view file, std::string_view included) {
    const std::string fileFolder = folderOf(file);
    const std::string target = folderOf(included);
    // A folder's private/ headers are for its own sources and for each other; a header the
    // folder shows to others must not pass them on.
    if (target.ends_with("/private")) {
        const std::string owner = folderOf(target);
        return fileFolder == target || (fileFolder == owner && !file.ends_with(".h"));
    }
    // Every file may include from its own folder, and a private header from its owner's.
    if (target == fileFolder ||
        (fileFolder.ends_with("/private") && target == folderOf(fileFolder))) {
        return true;
    }
    for (const std::string_view permitted : layer.mayInclude) {
        if (permitted == "*" ||
            (permitted.ends_with(".h") ? included == permitted : target == permitted)) {
            return true;
        }
    }
    return false;
}

// The layers that `layer` may include from, by the layer each permitted folder or file
// belongs to; itself left out.
std::vector<const Layer*> layersBelow(const Layer& layer) {
    std::vector<const Layer*> below;
    for (const std::string_view permitted : layer.mayInclude) {
        if (permitted == "*") {
            continue;
        }
        const Layer* other =
            layerOf(permitted.ends_with(".h") ? folderOf(permitted) : std::string(permitted));
        if (other != nullptr && other != &layer &&
            std::find(below.begin(), below.end(), other) == below.end()) {
            below.push_back(other);
        }
    }
    return below;
}

// Whether `target` can be reached from `from` by the arrows of the table.
bool reaches(const Layer* from, const Layer* target, std::vector<const Layer*>& seen) {
    if (from == target) {
        return true;
    }
    if (std::find(seen.begin(), seen.end(), from) != seen.end()) {
        return false;
    }
    seen.push_back(from);
    const auto below = layersBelow(*from);
    return std::any_of(below.begin(), below.end(),
                       [&](const Layer* next) { return reaches(next, target, seen); });
}

// The arrows of the table run one way: no layer is both above and below another. Reports each
// layer that its own arrows lead back to.
int checkTheTableRunsOneWay() {
    int faults = 0;
    for (const Layer& layer : layers()) {
        for (const Layer* next : layersBelow(layer)) {
            std::vector<const Layer*> seen;
            if (reaches(next, &layer, seen)) {
                std::cout << "layers: " << layer.folder << " and " << next->folder
                          << " each stand above the other\n";
                ++faults;
            }
        }
    }
    return faults;
}

int checkFile(const fs::path& root, const fs::path& file) {
    const std::string relative = fs::relative(file, root).generic_string();
    const std::string folder = folderOf(relative);
    const Layer* layer = layerOf(folder);
    if (layer == nullptr) {
        return 0;
    }
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::ifstream in(file);
    std::string line;
    int number = 0;
    int faults = 0;
    while (std::getline(in, line)) {
        ++number;
        std::smatch match;
        if (std::regex_search(line, match, includeLine) &&
            !allowed(*layer, relative, match[1].str())) {
            std::cout << relative << ":" << number << ": " << layer->folder << " may not include "
                      << match[1].str() << "\n";
            ++faults;
        }
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: layering_check SOURCE_ROOT\n";
        return 2;
    }
    const fs::path root = argv[1];
    int faults = checkTheTableRunsOneWay();
    int files = 0;
    for (const std::string_view top :
         {"app", "console", "game", "table", "betting", "chance", "state"}) {
        const fs::path folder = root / top;
        if (!fs::is_directory(folder)) {
            continue;
        }
        std::vector<fs::path> sources;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const auto extension = entry.path().extension();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
                sources.push_back(entry.path());
            }
        }
        std::sort(sources.begin(), sources.end());
        for (const auto& source : sources) {
            faults += checkFile(root, source);
            ++files;
        }
    }
    if (files == 0) {
        std::cerr << "layering_check: no source files under " << root << "\n";
        return 2;
    }
    if (faults > 0) {
        std::cout << faults << " include(s) against the direction of the layers\n";
        return 1;
    }
    std::cout << files << " files, every include in the direction of the layers\n";
    return 0;
}
