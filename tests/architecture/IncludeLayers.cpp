/*
 * Reads quoted includes from a source tree, maps each to a pair of folders inside that tree, and
 * reports pairs that break a layer table or close a circle. CheckLayers parses the table, asks it
 * for folder ranks and compares both ends of an include; CheckCycles needs no table and searches
 * the folder graph itself. Both start from ScanIncludes, which relies on Resolve to drop targets
 * outside the tree. Findings come back as text, and an empty list means the tree passed. Folders
 * are names relative to the tree root, with "" standing for the root itself.
 */
#include "architecture/IncludeLayers.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace arvolt::architecture {

namespace fs = std::filesystem;

namespace {

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// The comparison is case-sensitive. A file with another extension is not scanned, though Resolve
// still accepts it as the target of an include.
bool IsSource(const fs::path& file) {
    static const std::set<std::string> EXTENSIONS = {".h", ".hpp", ".cpp", ".cc", ".inl"};
    return EXTENSIONS.contains(file.extension().string());
}

// "" for the tree root, else the generic relative path of the folder.
std::string FolderName(const fs::path& relativeFolder) {
    // lexically_relative gives "." for a path relative to itself, so the root needs this mapping
    // to match the "" that an included root file's parent_path yields.
    const std::string name = relativeFolder.generic_string();
    return name == "." ? "" : name;
}

struct Include {
    fs::path file;  // the including file, as scanned
    int line = 0;
    std::string written;  // the include as written
    std::string from;     // folder of the including file, relative to the tree root
    std::string to;       // folder of the included file
};

std::string Where(const Include& include) {
    return include.file.generic_string() + ":" + std::to_string(include.line) + ": #include \"" + include.written +
           "\"";
}

std::string Shown(const std::string& folder) {
    return folder.empty() ? "(root files)" : folder;
}

// The included file inside the tree, relative to the tree root: the include path taken from the include root,
// else from the including file's folder. Headers of other trees and of libraries give nothing.
std::optional<fs::path> Resolve(const Tree& tree, const fs::path& includingFile, const std::string& written) {
    // The first base that holds the file decides, so a file under the include root hides one of
    // the same name beside the including file.
    for (const fs::path& base : {tree.includeRoot, includingFile.parent_path()}) {
        const fs::path candidate = (base / written).lexically_normal();
        if (!fs::is_regular_file(candidate)) continue;
        const fs::path inTree = candidate.lexically_relative(tree.root.lexically_normal());
        // With root src/engine and include root src, a file found at src/base/X.h becomes
        // ../base/X.h and is dropped here, without trying the second base. An empty result means
        // no relative path could be formed.
        if (inTree.empty() || *inTree.begin() == "..") return std::nullopt;
        return inTree;
    }
    return std::nullopt;
}

std::vector<Include> ScanIncludes(const Tree& tree) {
    // Matches line by line and for quotes only, so angle-bracket includes and lines commented out
    // with // do not count. Preprocessor conditions are not evaluated: includes in every #if
    // branch are taken.
    static const std::regex INCLUDE(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<fs::path> files;
    // Throws if the root does not exist, so a wrong working directory cannot pass as a tree
    // without includes.
    for (const auto& entry : fs::recursive_directory_iterator(tree.root)) {
        if (entry.is_regular_file() && IsSource(entry.path())) files.push_back(entry.path());
    }
    // Directory iteration has no specified order. Sorting keeps the findings, and the include
    // CheckCycles keeps per edge, the same on every run.
    std::sort(files.begin(), files.end());
    std::vector<Include> includes;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string text;
        int line = 0;
        const std::string from = FolderName(file.parent_path().lexically_relative(tree.root));
        while (std::getline(in, text)) {
            ++line;
            std::smatch match;
            if (!std::regex_search(text, match, INCLUDE)) continue;
            const auto target = Resolve(tree, file, match[1].str());
            if (!target) continue;
            includes.push_back({file, line, match[1].str(), from, FolderName(target->parent_path())});
        }
    }
    return includes;
}

// Every folder holding a source file, with one file of it, relative to the tree root.
std::map<std::string, fs::path> SourceFolders(const Tree& tree) {
    std::map<std::string, fs::path> folders;
    for (const auto& entry : fs::recursive_directory_iterator(tree.root)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        const std::string folder = FolderName(entry.path().parent_path().lexically_relative(tree.root));
        auto [it, added] = folders.emplace(folder, entry.path());
        // Keeps the smallest path, so the file named in a finding does not depend on iteration
        // order.
        if (!added && entry.path() < it->second) it->second = entry.path();
    }
    return folders;
}

// Returns nullopt for a file that cannot be opened but "" for an empty one, which Parse then
// reports as naming no folder.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// One line of text is one layer, folders separated by blanks, lowest layer first. Blank and
// comment-only lines add no layer: "base", an empty line and "rules cards" give base rank 0 and
// both others rank 1. Errors are collected and parsing goes on, so the table stays usable.
LayerTable LayerTable::Parse(std::string_view text) {
    LayerTable table;
    std::set<std::string> seen;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(Trimmed(line));
        std::vector<std::string> layer;
        for (std::string word; words >> word;) {
            while (word.size() > 1 && word.back() == '/') word.pop_back();
            // The first mention keeps its place; a repeated folder is reported and left out, so a
            // folder has one rank.
            if (!seen.insert(word).second) {
                table.errors.push_back("folder " + word + " is listed twice");
                continue;
            }
            layer.push_back(word);
        }
        if (!layer.empty()) table.layers.push_back(std::move(layer));
    }
    if (table.layers.empty()) table.errors.push_back("the table names no folder");
    return table;
}

std::string LayerTable::EntryOf(const std::string& folder) const {
    std::string best;
    for (const auto& layer : layers) {
        for (const std::string& name : layer) {
            // The '/' test keeps "fight" from covering "fighter/ui". The index is in range because
            // a folder that starts with the name but differs from it is longer.
            const bool covers = folder == name || (folder.starts_with(name) && folder[name.size()] == '/');
            // The longest name wins: with "fight" and "fight/ui" listed, "fight/ui/cards" belongs
            // to "fight/ui". Without a match the result stays "".
            if (covers && name.size() > best.size()) best = name;
        }
    }
    return best;
}

int LayerTable::Rank(const std::string& folder) const {
    if (folder.empty()) return ROOT_FILES;
    const std::string entry = EntryOf(folder);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (std::find(layers[i].begin(), layers[i].end(), entry) != layers[i].end()) return static_cast<int>(i);
    }
    // A folder without an entry ends here, since EntryOf then gives "" and Parse never stores an
    // empty name.
    return UNLISTED;
}

std::vector<std::string> CheckLayers(const Tree& tree) {
    std::vector<std::string> findings;
    const std::string tableName = tree.table.generic_string();
    const auto text = ReadFile(tree.table);
    if (!text) return {tableName + ": cannot be read"};
    const LayerTable table = LayerTable::Parse(*text);
    for (const std::string& error : table.errors) findings.push_back(tableName + ": " + error);

    // Reports an unlisted folder once, whether or not its files include anything.
    for (const auto& [folder, file] : SourceFolders(tree)) {
        if (table.Rank(folder) == LayerTable::UNLISTED) {
            findings.push_back(file.generic_string() + ": folder " + folder + " of " + tree.name + " is missing from " +
                               tableName);
        }
    }
    // Root files lie above the last line.
    const auto rank = [&](const std::string& folder) {
        const int r = table.Rank(folder);
        return r == LayerTable::ROOT_FILES ? table.TopRank() : r;
    };
    for (const Include& include : ScanIncludes(tree)) {
        const std::string from = include.from.empty() ? "" : table.EntryOf(include.from);
        const std::string to = include.to.empty() ? "" : table.EntryOf(include.to);
        const int fromRank = rank(include.from);
        const int toRank = rank(include.to);
        // Folders under the same entry may include each other freely. UNLISTED is a marker, not a
        // height, so it must be sorted out before the ranks are compared.
        if (from == to || fromRank == LayerTable::UNLISTED || toRank == LayerTable::UNLISTED) continue;
        if (toRank > fromRank) {
            findings.push_back(Where(include) + " — " + Shown(from) + " includes " + Shown(to) +
                               ", which lies above it in " + tableName);
        } else if (toRank == fromRank) {
            // Sharing a line grants no access: peers may not include each other even in one
            // direction.
            findings.push_back(Where(include) + " — " + Shown(from) + " includes its peer " + Shown(to));
        }
    }
    return findings;
}

std::vector<std::string> CheckCycles(const Tree& tree) {
    // Folder graph with one include kept per edge, to show where the edge comes from.
    std::map<std::string, std::map<std::string, Include>> edges;
    for (const Include& include : ScanIncludes(tree)) {
        // Includes within one folder are left out, so a component of a single folder can never be
        // a cycle. try_emplace keeps the first include in scan order.
        if (include.from != include.to) edges[include.from].try_emplace(include.to, include);
    }
    std::set<std::string> nodes;
    for (const auto& [from, targets] : edges) {
        nodes.insert(from);
        for (const auto& [to, include] : targets) nodes.insert(to);
    }

    // Tarjan's strongly connected components; each component of more than one folder holds a cycle.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> components;
    int counter = 0;
    // index is the order of discovery, low the smallest index known to be reachable on the stack.
    // For a -> b, b -> a and b -> c: a, b, c get 0, 1, 2; b's low drops to 0 through a, c closes
    // alone, and a then pops b and itself as one component.
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        index[node] = low[node] = counter++;
        stack.push_back(node);
        onStack.insert(node);
        // edges[node] adds an empty entry for a folder without outgoing includes. The recursion
        // does this while outer loops still run, which std::map allows because insertion leaves
        // its references and iterators valid.
        for (const auto& [next, include] : edges[node]) {
            if (!index.contains(next)) {
                visit(next);
                low[node] = std::min(low[node], low[next]);
            } else if (onStack.contains(next)) {
                low[node] = std::min(low[node], index[next]);
            }
        }
        // Only the first-discovered folder of a component keeps low equal to index; the others
        // stay on the stack until it pops them.
        if (low[node] != index[node]) return;
        std::vector<std::string> component;
        std::string member;
        do {
            // A copy, because pop_back destroys the string on the stack.
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            component.push_back(member);
        } while (member != node);
        if (component.size() > 1) components.push_back(component);
    };
    for (const std::string& node : nodes) {
        if (!index.contains(node)) visit(node);
    }

    std::vector<std::string> findings;
    for (const auto& component : components) {
        const std::set<std::string> inside(component.begin(), component.end());
        // One shortest way round from the smallest folder back to itself, through the component.
        const std::string start = *inside.begin();
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> queue = {start};
        std::string last;
        // Breadth-first, so the first edge back to start closes a shortest circle. An empty last
        // can mean "not found yet": the root folder "" sorts first and would itself be start, and
        // start has no edge to itself.
        for (std::size_t i = 0; i < queue.size() && last.empty(); ++i) {
            for (const auto& [next, include] : edges[queue[i]]) {
                if (!inside.contains(next)) continue;
                if (next == start) {
                    last = queue[i];
                    break;
                }
                if (cameFrom.try_emplace(next, queue[i]).second) queue.push_back(next);
            }
        }
        std::vector<std::string> path = {start};
        // Walks back from last and inserts behind start, which turns the order round. With start
        // a, last c and c reached through b, the path grows from a, c to a, b, c, and the closing
        // start makes it a, b, c, a.
        for (std::string at = last; at != start; at = cameFrom[at]) path.insert(path.begin() + 1, at);
        path.push_back(start);
        std::string line = tree.name + ": folder include cycle";
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            line += (i == 0 ? ": " : "; ") + Shown(path[i]) + " -> " + Shown(path[i + 1]) + " (" +
                    Where(edges[path[i]].at(path[i + 1])) + ")";
        }
        // path holds start twice, so equality means the circle visits the whole component. Four
        // folders with the circle a, b, a give 5 > 3, and the full set is added.
        if (inside.size() + 1 > path.size()) {
            // More folders reach each other than this one way round shows; name them all.
            line += "; the same knot holds";
            for (const std::string& folder : inside) line += " " + Shown(folder);
        }
        findings.push_back(line);
    }
    return findings;
}

}  // namespace arvolt::architecture
