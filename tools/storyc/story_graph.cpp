/*
 * Writes a chapter's passage graph as DOT text and renders such a file to SVG. chapterToDot goes
 * over the passages twice: first it writes a node for each, with an id made from its index, then
 * the edges, whose targets it looks up by name. renderSvg works on a DOT file already on disk: it
 * finds the dot program, starts it as a child process and waits for its exit status.
 */
#include "story_graph.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "platform/text.h"
#include "story_rules.h"

// POSIX leaves the declaration of this variable to the program; renderSvg passes it on so that dot
// inherits the environment.
extern char** environ;

namespace {

// A DOT string literal: quotes and backslashes escaped, line feeds as \n.
std::string dotString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // Because backslashes are doubled, a caller cannot pass DOT escapes through. A line break
        // in a label must arrive as a real line feed, as chapterToDot writes it.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            continue;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// At most n characters (UTF-8 aware), with an ellipsis when cut.
std::string shorten(const std::string& s, std::size_t n) {
    // The limit counts UTF-16 units, so a character outside the basic plane counts as two.
    std::u16string u = platform::text::toUtf16(s);
    if (u.size() <= n) return s;
    u.resize(n);
    // The cut may fall inside a surrogate pair. With n = 40 and a pair at units 39 and 40, resize
    // leaves its first half at the end; dropping that leaves 39 whole units.
    if (!u.empty() && u.back() >= 0xD800 && u.back() <= 0xDBFF) u.pop_back();
    return platform::text::toUtf8(u) + "...";
}

}  // namespace

std::string chapterToDot(const ImportedChapter& chapter, const std::string& title) {
    std::ostringstream dot;
    dot << "digraph " << dotString(title) << " {\n"
        << "  graph [rankdir=TB, fontname=\"DejaVu Sans\", label=" << dotString(title) << "];\n"
        << "  node [fontname=\"DejaVu Sans\", fontsize=10, shape=box, style=rounded];\n"
        << "  edge [fontname=\"DejaVu Sans\", fontsize=9];\n";

    // emplace keeps the first index for a repeated name, so edges lead to the first such passage.
    // The later ones still get nodes, since node ids come from the index.
    std::map<std::string, std::size_t> ids;
    for (std::size_t i = 0; i < chapter.passages.size(); ++i) ids.emplace(chapter.passages[i].name, i);

    for (std::size_t i = 0; i < chapter.passages.size(); ++i) {
        const ImportedPassage& p = chapter.passages[i];
        std::string label = p.name;
        std::string attrs;
        if (p.isChangeScene) {
            std::string line;
            for (const std::string& w : p.itemsToActivate) line += (line.empty() ? "" : "-") + w;
            label += "\n" + line;
            attrs = ", shape=box, style=\"filled\", fillcolor=\"#dde8ff\"";
        } else {
            if (!p.charName.empty()) label += "\n" + p.charName + ": " + shorten(p.text, 40);
            if (p.isChangeRoom)
                attrs = ", shape=box3d";
            else if (isChoicePassage(p))
                attrs = ", shape=hexagon";
        }
        // This assignment replaces the shape chosen above, so an end passage looks like one
        // whatever else it is. The start mark below is appended instead and keeps the shape.
        if (isEndPassage(p.name)) attrs = ", shape=doubleoctagon";
        if (chapter.firstPassage && *chapter.firstPassage == p.name && isStartPassage(p.name))
            attrs += ", penwidth=2.5, color=\"#2a8f3a\"";
        dot << "  p" << i << " [label=" << dotString(label) << attrs << "];\n";
    }

    std::map<std::string, std::string> missing;  // target -> node id
    for (std::size_t i = 0; i < chapter.passages.size(); ++i) {
        const ImportedPassage& p = chapter.passages[i];
        const bool choice = isChoicePassage(p);
        for (std::size_t k : followedLinks(p)) {
            const std::string& target = p.links[k];
            std::string edgeLabel;
            if (choice) {
                // k is the link's index in the passage, not its position among the followed links,
                // so label and target belong together.
                const ChoiceLabel c = choiceLabelOf(p, k);
                edgeLabel = shorten(c.label, 30);
                // The price goes in front after shortening, so it is never cut off: price 3 and
                // label "Buy flowers" give "{3} Buy flowers".
                if (c.price > 0) edgeLabel = "{" + std::to_string(c.price) + "} " + edgeLabel;
            }
            auto it = ids.find(target);
            std::string to;
            if (it != ids.end()) {
                to = "p" + std::to_string(it->second);
            } else {
                // The size is read before the insertion, so ids run missing0, missing1 and so on.
                // Links to the same absent name share one red node, written only the first time.
                auto [m, fresh] = missing.emplace(target, "missing" + std::to_string(missing.size()));
                to = m->second;
                if (fresh)
                    dot << "  " << to << " [label=" << dotString("missing: " + target)
                        << ", color=red, fontcolor=red, style=dashed];\n";
            }
            dot << "  p" << i << " -> " << to;
            if (!edgeLabel.empty()) dot << " [label=" << dotString(edgeLabel) << "]";
            dot << ";\n";
        }
    }
    dot << "}\n";
    return dot.str();
}

bool renderSvg(const std::string& dotFile, const std::string& svgFile, std::string& error) {
    // Look dot up on PATH ourselves: posix_spawnp would do it too, but a clear "not
    // installed" needs to know.
    std::string found;
    if (const char* path = std::getenv("PATH")) {
        for (const std::string& dir : platform::text::split(path, ':', true)) {
            const std::string candidate = dir + "/dot";
            if (::access(candidate.c_str(), X_OK) == 0) {
                found = candidate;
                break;
            }
        }
    }
    if (found.empty()) {
        error = "Graphviz (dot) is not installed";
        return false;
    }
    // Absolute paths: a file name that begins with '-' must not read as one of dot's options.
    std::error_code ec;
    // The option and its path form a single argument, as dot accepts them.
    std::string outArg = "-o" + std::filesystem::absolute(svgFile, ec).string();
    std::string inArg = std::filesystem::absolute(dotFile, ec).string();
    // The array points into found, outArg and inArg, which must stay alive and unchanged until
    // posix_spawn returns. The null pointer ends the list.
    std::vector<char*> argv = {const_cast<char*>(found.c_str()), const_cast<char*>("-Tsvg"), outArg.data(),
                               inArg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number, not -1, so anything but 0 is a failure.
    if (posix_spawn(&pid, found.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        error = "cannot start " + found;
        return false;
    }
    int status = 0;
    // Waiting also reaps the child. WIFEXITED comes first because the exit code has meaning only
    // after a normal exit; a dot killed by a signal counts as failed.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "dot failed on " + dotFile;
        return false;
    }
    return true;
}
