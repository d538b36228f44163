// Turning a word from a file into a row of one of the program's label tables,
// asking the user when no row matches, and the edit distance between texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/str_helpers.h"

namespace kestrel {

// The user's answers to the "Select matching label" dialog, kept for the rest
// of the run by the caller: a word answered once for a table is not asked
// again for that table. At most Capacity entries, oldest first.
struct EnumMatchCache {
    static constexpr std::size_t Capacity = 32;
    struct Entry {
        std::vector<std::string> table;  // the labels of the table answered for
        std::string word;                // upper-cased, left-adjusted, at most 64 characters
        int answer = 0;                  // the chosen row, or minus the row shown when cancelled
    };
    std::vector<Entry> entries;
};

// Row (1-based) of `labels` for `word`: an answered word from the cache, else
// the first row equal to the word, else the first row contained in it, else
// the user's choice. `row` is the row shown first if the dialog opens.
// Status -1 the word is missing (row unchanged); 0 found; 2 the user
// cancelled, now or earlier for the same word and table.
void str_to_ienumeration(EnumMatchCache& cache, std::string_view word, std::string_view quantity, TextList labels,
                         int& row, int& status);
// Shows the dialog for an upper-cased word: status 0 with the chosen row
// (row clamped to 1..n first), 2 for Cancel or any other close.
void Str_to_iEnumeration_Dialog(std::string_view word, std::string_view quantity, TextList labels, int& row,
                                int& status);
// Case-blind optimal string alignment distance (restricted Damerau-Levenshtein);
// trailing blanks do not count, leading blanks do.
int istr_fuzzy_match(std::string_view a, std::string_view b);

}  // namespace kestrel
