/*
 * Derives the crystal system from the symbol's text alone, without a table of groups. The part
 * after the lattice letter is cut into terms, which are then tested in a fixed order: cubic,
 * trigonal, hexagonal, tetragonal, and last a count of axes for the rest. The order matters, since
 * an earlier test takes symbols that a later one would also match.
 */
#include "compiler/SpaceGroupSystem.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

// "6_3_/mmc" -> {"6_3/m", "m", "c"}: an axis (digit, maybe barred, maybe with a screw
// subscript and a plane after "/") or a plane letter. False on anything else.
bool SplitTerms(std::string_view body, std::vector<std::string>& terms) {
    size_t i = 0;
    while (i < body.size()) {
        std::string term;
        // A minus must be followed by a digit; "-m" fails because the term is no longer empty when
        // the letter is tried.
        if (body[i] == '-') {
            term += body[i++];
        }
        if (i < body.size() && IsDigit(body[i])) {
            term += body[i++];
            if (i + 2 < body.size() && body[i] == '_' && IsDigit(body[i + 1]) &&
                body[i + 2] == '_') {
                term += '_';
                term += body[i + 1];
                i += 3;
            }
            if (i + 1 < body.size() && body[i] == '/' && IsLower(body[i + 1])) {
                term += body.substr(i, 2);
                i += 2;
            }
        } else if (term.empty() && i < body.size() && IsLower(body[i])) {
            term += body[i++];
        } else {
            return false;
        }
        terms.push_back(std::move(term));
    }
    return !terms.empty();
}

} // namespace

std::string_view SpaceGroupSystem(std::string_view markup) {
    if (markup.size() < 2 ||
        std::string_view("PABCFIR").find(markup.front()) == std::string_view::npos) {
        return {};
    }
    std::vector<std::string> terms;
    if (!SplitTerms(markup.substr(1), terms)) {
        return {};
    }
    // Dropping the bar lets "-3" and "3" pass the same tests. SplitTerms gives no term without a
    // digit or letter, so first[0] exists.
    const std::string_view first = std::string_view(terms[0]).substr(terms[0][0] == '-' ? 1 : 0);
    // The 3 as second term marks the cubic groups: P23, Pa-3, Fm-3m, P4_1_32, I-43d.
    if (terms.size() >= 2 && (terms[1] == "3" || terms[1] == "-3") && first[0] != '3' &&
        first[0] != '6') {
        return "Cubic";
    }
    if (markup.front() == 'R' || first[0] == '3') {
        return "Trigonal";
    }
    if (first[0] == '6') {
        return "Hexagonal";
    }
    // Cubic symbols that begin with a 4, such as "P4_1_32", have returned by now.
    if (first[0] == '4') {
        return "Tetragonal";
    }
    size_t axes = 0;
    for (const std::string& term : terms) {
        // Placeholders of 1 do not count, so "P12_1_/c1" has one axis, just like "P2_1_/c", while
        // "Pnma" has three.
        axes += term == "1" || term == "-1" ? 0 : 1;
    }
    switch (axes) {
    case 0:
        return "Triclinic";
    case 1:
        return "Monoclinic";
    case 3:
        return "Orthorhombic";
    default:
        return {};
    }
}
