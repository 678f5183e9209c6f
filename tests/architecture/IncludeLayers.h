#pragma once
// The include check behind the architecture test: reads a layer table, scans a source tree's `#include "..."`
// lines and lists every include that points up the table or sideways to a peer, every folder the table does not
// name, and every include cycle between folders. Plain text in, plain text out, so a failure reads as file:line.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace arvolt::architecture {

// One layer per line, lowest first; `#` starts a comment; several names on a line are peers that must not
// include each other. Names are folders relative to the tree root; a name covers its subfolders unless a
// subfolder has an entry of its own. Files at the root of the tree lie above every layer.
class LayerTable {
public:
    static constexpr int ROOT_FILES = -1;  // "layer" of files at the tree root, above the last line
    static constexpr int UNLISTED = -2;

    static LayerTable Parse(std::string_view text);

    std::vector<std::vector<std::string>> layers;
    std::vector<std::string> errors;  // names listed twice, an empty table

    // The entry that covers a folder (relative to the tree root, "" for the root), or "" for root files and
    // unlisted folders; Rank gives its line, ROOT_FILES above the last line, or UNLISTED.
    std::string EntryOf(const std::string& folder) const;
    int Rank(const std::string& folder) const;
    int TopRank() const { return static_cast<int>(layers.size()); }
};

struct Tree {
    std::string name;                   // how the findings name the tree ("src", "engine", "server")
    std::filesystem::path root;         // the folder scanned, e.g. "src/engine"
    std::filesystem::path includeRoot;  // what include paths are relative to, e.g. "src"
    std::filesystem::path table;        // the layer table file
};

// Every violation as one line starting with file:line (or the table's file); empty when the tree keeps its table.
std::vector<std::string> CheckLayers(const Tree& tree);
// Every cycle of includes between folders (as found on disk, finer than the table's entries), one line each.
std::vector<std::string> CheckCycles(const Tree& tree);

}  // namespace arvolt::architecture
