/*
 * Cuts text into views of its lines and words, and reads numbers and the header from them,
 * refusing whatever is out of form. The views point into the caller's text, which must outlive
 * them.
 */
#include "text_lines.h"

namespace kolvash::keep {

Lines splitLines(std::string_view text) {
    if (text.empty()) return {{}, "it is empty"};
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte != '\n' && (byte < 0x20 || byte > 0x7e)) return {{}, "it is not text"};
    }
    if (text.back() != '\n') return {{}, "it is cut short"};
    Lines out;
    while (!text.empty()) {
        // The text is known to end in a line end, so find succeeds on each round and end + 1 stays
        // in range. An empty line is kept as an empty view.
        const size_t end = text.find('\n');
        out.lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return out;
}

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    for (;;) {
        const size_t space = line.find(' ');
        words.push_back(line.substr(0, space));
        if (space == std::string_view::npos) return words;
        line.remove_prefix(space + 1);
    }
}

std::optional<int64_t> numberOf(std::string_view word) {
    // Twelve digits stay far below the limit of int64_t, so the sum below can't overflow. Leading
    // zeros pass: 007 gives 7.
    if (word.empty() || word.size() > 12) return std::nullopt;
    int64_t n = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string checkHeader(std::string_view line, std::string_view kind, int version) {
    const auto words = wordsOf(line);
    if (words.size() != 3 || words[0] != "kolvash" || words[1] != kind)
        return "it is not a Kolvash " + std::string(kind) + " file";
    const auto found = numberOf(words[2]);
    if (!found || *found < 1) return "its version is unreadable";
    if (*found > version)
        return "it is from a newer version of the game (format " + std::to_string(*found) + ")";
    return {};
}

} // namespace kolvash::keep
