/*
 * Turns a word into a row number by trying remembered answers, then equality, then containment,
 * and finally a modal dialog. What the user decides in the dialog, a cancel included, goes into
 * the caller's cache, so the next lookup of that word against the same labels returns without
 * asking. The edit distance at the end stands apart; the lookup does not call it.
 */
#include "foundation/enum_match.h"

#include <algorithm>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/resource.h"
#include "kit/kit.h"

namespace kestrel {
namespace {

constexpr std::size_t CachedWordWidth = 64;

// Compares contents, not addresses, so a table rebuilt with the same labels still finds its
// earlier answers, while one changed or reordered row makes it a different table.
bool same_table(const std::vector<std::string>& table, TextList labels) {
    if (table.size() != labels.size()) return false;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] != labels[i]) return false;
    return true;
}

}  // namespace

void str_to_ienumeration(EnumMatchCache& cache, std::string_view word, std::string_view quantity, TextList labels,
                         int& row, int& status) {
    status = 1;
    // An asterisk anywhere, as in "***", also counts as missing. This return comes before the
    // cache and the dialog, so such words never bother the user.
    if (str_blank(word) || word.find('*') != std::string_view::npos) {
        status = -1;
        return;
    }
    const std::string work = str_upcase(str_ladjust(word));
    // Trimmed after the cut, because cutting at 64 characters can leave a blank at the end. The
    // key is a view into work, which has to outlive it.
    const std::string_view key = str_rtrim(std::string_view(work).substr(0, CachedWordWidth));

    for (const auto& entry : cache.entries) {
        if (entry.word != key || !same_table(entry.table, labels)) continue;
        // A stored 3 means row 3 was chosen; a stored -3 means the user cancelled with row 3
        // shown, and row then keeps the value the caller passed.
        if (entry.answer > 0) {
            row = entry.answer;
            status = 0;
        } else {
            status = 2;
        }
        return;
    }

    const std::string_view trimmed = str_rtrim(work);
    // Equality is tried on the whole table before containment. With the channel components, "EXR"
    // must give row 7, but containment alone would stop at "EX" in row 1. The word is upper case
    // by now, so the labels have to be upper case too.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (str_trim(labels[i]) == trimmed) {
            row = static_cast<int>(i) + 1;
            status = 0;
            return;
        }
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // A blank row would be found in every word.
        const std::string_view label = str_trim(labels[i]);
        if (!label.empty() && trimmed.find(label) != std::string_view::npos) {
            row = static_cast<int>(i) + 1;
            status = 0;
            return;
        }
    }

    Str_to_iEnumeration_Dialog(trimmed, quantity, labels, row, status);
    // Dropping the oldest entry before adding one keeps the cache at 32 at most. Oldest means
    // first stored; a hit does not renew an entry.
    if (cache.entries.size() >= EnumMatchCache::Capacity) cache.entries.erase(cache.entries.begin());
    EnumMatchCache::Entry entry;
    entry.table.reserve(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) entry.table.emplace_back(labels[i]);
    entry.word = std::string(key);
    // The dialog has clamped row to at least 1, so the sign alone tells a choice from a cancel.
    entry.answer = status == 0 ? row : -row;
    cache.entries.push_back(std::move(entry));
}

void Str_to_iEnumeration_Dialog(std::string_view word, std::string_view quantity, TextList labels, int& row,
                                int& status) {
    status = 0;
    const int n = static_cast<int>(labels.size());
    // The inner max keeps the upper bound at 1 for an empty table, as std::clamp needs bounds that
    // do not cross.
    row = std::clamp(row, 1, std::max(n, 1));
    // Read before the load below, so that the caller's dialog can be selected again at the end.
    const int previous = kit::dialog_current();

    kit::dialog_load(IDD_MATCH_LABEL);
    inqwinterror("Str_to_iEnumeration_Dialog 1515");
    kit::put_string(IDF_MATCH_LABEL_PROMPT, "Match this " + std::string(str_trim(quantity)) + " label");
    kit::put_string(IDF_MATCH_LABEL_WORD, word);
    kit::set_field_state(IDF_MATCH_LABEL_WORD, kit::FieldState::Greyed);
    std::vector<std::string> entries;
    entries.reserve(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) entries.emplace_back(labels[i]);
    kit::put_list(IDF_MATCH_LABEL_LIST, entries, row);
    inqwinterror("Str_to_iEnumeration_Dialog 1521");

    const int button = kit::dialog_show(kit::Show::Modal, kit::Centred, kit::Centred);
    inqwinterror("Str_to_iEnumeration_Dialog 1525");
    if (button == IDF_MATCH_LABEL_CONTINUE) {
        const int choice = kit::get_list_selection(IDF_MATCH_LABEL_LIST);
        // A selection outside 1..n leaves the clamped starting row in place, still with status 0.
        if (choice >= 1 && choice <= n) row = choice;
    } else {
        // Cancel, or the dialog closed without a button.
        status = 2;
    }

    kit::dialog_unload();
    inqwinterror("Str_to_iEnumeration_Dialog 1540");
    if (previous != 0) {
        kit::dialog_select(previous);
        inqwinterror("Str_to_iEnumeration_Dialog 1543");
    }
}

int istr_fuzzy_match(std::string_view a, std::string_view b) {
    const std::string s = str_upcase(str_rtrim(a));
    const std::string t = str_upcase(str_rtrim(b));
    const std::size_t la = s.size(), lb = t.size();
    // at(i, j) holds the cost of turning the first i characters of s into the first j of t. The
    // first row and column are the cost against an empty text, so a blank argument gives the
    // length of the other.
    std::vector<int> d((la + 1) * (lb + 1));
    auto at = [&](std::size_t i, std::size_t j) -> int& { return d[i * (lb + 1) + j]; };
    for (std::size_t i = 0; i <= la; ++i) at(i, 0) = static_cast<int>(i);
    for (std::size_t j = 0; j <= lb; ++j) at(0, j) = static_cast<int>(j);
    for (std::size_t i = 1; i <= la; ++i) {
        for (std::size_t j = 1; j <= lb; ++j) {
            const int cost = s[i - 1] == t[j - 1] ? 0 : 1;
            at(i, j) = std::min({at(i, j - 1) + 1, at(i - 1, j) + 1, at(i - 1, j - 1) + cost});
            // Two swapped neighbours count as one edit: "AB" against "BA" gives 1, where
            // substitutions alone would give 2. The tests on i and j keep the indexes two back
            // inside the texts.
            if (i > 1 && j > 1 && s[i - 1] == t[j - 2] && s[i - 2] == t[j - 1])
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + cost);
        }
    }
    return at(la, lb);
}

}  // namespace kestrel
