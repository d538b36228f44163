/*
 * Assigns the fields of a table's header line to program variables and later reads the assigned
 * columns from data lines. The matching functions share one path: split the line, let `start`
 * clear the outputs and upper-case the fields, match, then report gaps if asked. They differ in
 * whether variables or fields choose first, which decides who wins when several candidates fit.
 * The dialog function builds on the alias-list matcher and lets the user fill what it left open.
 * The resulting `column` array is what the value readers at the end take as their `columns`.
 */
#include "foundation/column_labels.h"

#include <algorithm>

#include "foundation/log_file.h"
#include "foundation/prm_data.h"
#include "foundation/resource.h"
#include "foundation/str_convert.h"
#include "kit/kit.h"

namespace kestrel {
namespace {

// Limit for the list of missing names and for the dialog's text.
constexpr std::size_t ReportWidth = 128;

// Only the label is trimmed for the inexact search, so "RES" is found in "APP RES 1". An empty
// label is found in any field when `exact` is false.
bool matches(std::string_view field_upper, std::string_view label, bool exact) {
    const std::string_view l = str_trim(label);
    return exact ? str_trim(field_upper) == l : field_upper.find(l) != std::string_view::npos;
}

// Splits the header and clears both output arrays; returns the upper-cased fields.
std::vector<std::string> start(std::size_t nlabels, std::vector<int>& column, int max_fields, const int nfld,
                               std::vector<int>& field_var, const std::vector<std::string>& fld) {
    // `column` gets one zero per variable, and field_var is sized by max_fields, not by the fields
    // found. The matchers index field_var by field position, so nfld must not exceed max_fields.
    column.assign(nlabels, 0);
    field_var.assign(static_cast<std::size_t>(std::max(max_fields, 0)), 0);
    std::vector<std::string> upper;
    upper.reserve(static_cast<std::size_t>(nfld));
    for (int k = 0; k < nfld; ++k) upper.push_back(str_upcase(fld[static_cast<std::size_t>(k)]));
    return upper;
}

// Writes both directions together, so that column and field_var stay inverse to each other. The
// arguments count from 0 and the stored numbers from 1: variable 0 taking field 4 gives column[0]
// = 5 and field_var[4] = 1.
void take(std::vector<int>& column, std::vector<int>& field_var, std::size_t var, std::size_t field) {
    column[var] = static_cast<int>(field) + 1;
    field_var[field] = static_cast<int>(var) + 1;
}

// Variables in order, each taking the first free field that matches.
void match_by_variable(const std::vector<std::string>& upper, bool exact, TextList labels, std::vector<int>& column,
                       std::vector<int>& field_var) {
    // The order of the labels matters when the match is inexact. With labels "A" and "AB" and the
    // header "AB A", label "A" takes field 1 because "AB" contains it, and "AB" then finds no free
    // field. An exact match gives "A" field 2 and "AB" field 1.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t k = 0; k < upper.size(); ++k) {
            if (field_var[k] == 0 && matches(upper[k], labels[i], exact)) {
                take(column, field_var, i, k);
                break;
            }
        }
    }
}

// Reports the variables without a column; status 1 when there are any.
template <typename NameOf>
void report_missing(std::size_t nvars, const std::vector<int>& column, NameOf name_of, int& status) {
    // name_of maps a 0-based variable index to its printed name, which lets the label and alias
    // callers share this code.
    status = 0;
    std::string names;
    int missing = 0;
    for (std::size_t i = 0; i < nvars; ++i) {
        if (column[i] != 0) continue;
        // The counter also decides on the separator: no comma goes before the first name.
        if (missing++ > 0) names += ", ";
        names += str_trim(name_of(i));
    }
    if (missing == 0) return;
    MessageLines()[0] = missing > 1 ? "ERROR: Could not find columns" : "ERROR: Could not find column";
    MessageLines()[1] = names.substr(0, ReportWidth);
    logerr(2, MessageLines());
    status = 1;
}

// The values of the given 1-based columns of a line; a column beyond the
// line's fields, a field holding '*' or one that does not read is `missing`.
template <class T>
void column_values(std::string_view line, int max_fields, int& nfld, std::span<const int> columns,
                   std::vector<T>& values, T missing, bool (*read)(std::string_view, T&)) {
    std::vector<std::string> fld;
    str_parse_fld(line, max_fields, nfld, fld, 16);
    // Everything starts as `missing`, and the loop overwrites only what it can read. For columns 2
    // and 5 on a line with 3 fields, the second value simply keeps its preset.
    values.assign(columns.size(), missing);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int c = columns[i];
        // nfld is the count of this line, which may be shorter than the header; column 0, meaning
        // none, is passed over here too.
        if (c < 1 || c > nfld) continue;
        const std::string& f = fld[static_cast<std::size_t>(c) - 1];
        T v = T(0);
        // The asterisk is looked for anywhere in the field and before reading, so "12*" is missing
        // as well. Reading into a local keeps a failed read from leaving a partial result in
        // `values`.
        if (f.find('*') == std::string::npos && read(f, v)) values[i] = v;
    }
}

}  // namespace

void str_column_labels(std::string_view line, bool report, bool exact, TextList labels, std::vector<int>& column,
                       int max_fields, int& nfld, std::vector<int>& field_var, std::vector<std::string>& fld,
                       int& status, std::size_t width) {
    str_parse_fld(line, max_fields, nfld, fld, width);
    const auto upper = start(labels.size(), column, max_fields, nfld, field_var, fld);
    match_by_variable(upper, exact, labels, column, field_var);
    // With `report` false the status stays 0 even when variables found no column; such a caller
    // has to look for zeros in `column`.
    status = 0;
    if (report)
        report_missing(
            labels.size(), column, [&](std::size_t i) { return labels[i]; }, status);
}

void csv_column_labels(std::string_view line, bool report, bool exact, TextList labels, std::vector<int>& column,
                       int max_fields, int& nfld, std::vector<int>& field_var, std::vector<std::string>& fld,
                       int& status, std::size_t width) {
    logtext("Parsing column labels on line:");
    logtext(line.substr(0, 128));
    csv_to_fld(line, max_fields, nfld, fld, width);
    const auto upper = start(labels.size(), column, max_fields, nfld, field_var, fld);
    match_by_variable(upper, exact, labels, column, field_var);
    status = 0;
    if (report)
        report_missing(
            labels.size(), column, [&](std::size_t i) { return labels[i]; }, status);
    // Done last, because matching needs the full field count. Columns 3, 0 and 7 give 7, and no
    // match at all gives 0; `fld` is not shortened to fit.
    nfld = column.empty() ? 0 : *std::max_element(column.begin(), column.end());
}

void str_column_labels_aliased(std::string_view line, bool report, bool exact,
                               std::span<const std::vector<std::string>> aliases, std::vector<int>& column,
                               int max_fields, int& nfld, std::vector<int>& field_var, std::vector<std::string>& fld,
                               int& status, std::size_t width) {
    str_parse_fld(line, max_fields, nfld, fld, width);
    const auto upper = start(aliases.size(), column, max_fields, nfld, field_var, fld);
    // Here the fields choose, from left to right. If two fields match the same variable, the left
    // one gets it and the right one goes on to a later variable or stays unassigned.
    for (std::size_t k = 0; k < upper.size(); ++k) {
        bool taken = false;
        for (std::size_t i = 0; i < aliases.size() && !taken; ++i) {
            if (column[i] != 0) continue;
            for (const auto& alternative : aliases[i]) {
                if (matches(upper[k], alternative, exact)) {
                    take(column, field_var, i, k);
                    // The break leaves only the list of alternatives; this flag ends the loop over
                    // variables, so that one field is not given to two of them.
                    taken = true;
                    break;
                }
            }
        }
    }
    status = 0;
    if (report)
        report_missing(
            aliases.size(), column,
            [&](std::size_t i) { return aliases[i].empty() ? std::string_view() : std::string_view(aliases[i][0]); },
            status);
}

void str_column_labels_alias_list(std::string_view line, bool report, bool exact, std::span<const ColumnAlias> aliases,
                                  TextList labels, std::vector<int>& column, int max_fields, int& nfld,
                                  std::vector<int>& field_var, std::vector<std::string>& fld, int& status,
                                  std::size_t width) {
    str_parse_fld(line, max_fields, nfld, fld, width);
    auto upper = start(labels.size(), column, max_fields, nfld, field_var, fld);
    for (std::size_t k = 0; k < upper.size(); ++k) {
        // The table is sorted: the walk stops at the first alternative past the field.
        const std::string_view field = str_rtrim(upper[k]);
        for (const auto& alias : aliases) {
            const std::string_view alternative = str_rtrim(alias.alternative);
            if (alternative == field) {
                // `field` is a view of the string being replaced, so it must not be used after
                // this assignment; the break sees to that. It also means a field is translated
                // once, and the new label is not looked up again.
                upper[k] = alias.label;
                break;
            }
            // Relies on the table's order: with entries "AMP" and "PHASE", the field "FREQ" stops
            // at "PHASE". An unsorted table could end the search before the right entry.
            if (alternative > field) break;
        }
        // Runs whether or not an alias was found, so a field that already carries a program label
        // matches directly.
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (column[i] == 0 && matches(upper[k], labels[i], exact)) {
                take(column, field_var, i, k);
                break;
            }
        }
    }
    status = 0;
    if (report)
        report_missing(
            labels.size(), column, [&](std::size_t i) { return labels[i]; }, status);
}

void Str_Column_Labels_Dialog(std::string_view file_name, std::string_view line, bool exact,
                              std::span<const ColumnAlias> aliases, TextList labels, TextList descriptions,
                              std::vector<int>& column, std::span<const int> required, int max_fields, int& nfld,
                              std::vector<int>& field_var, std::vector<std::string>& fld, int& status,
                              std::size_t width) {
    status = 0;
    const std::string name(str_trim(file_name).substr(0, 103));
    // The 25 characters before the name and its limit of 103 add up to 128, so the cut can only
    // fall on the words after the name.
    const std::string text = ("Match column labels from " + name + " to program variables.").substr(0, ReportWidth);
    inqwinterror("Str_Column_Labels_Dialog 430");

    // Reporting is off because gaps are settled in the dialog below.
    str_column_labels_alias_list(line, false, exact, aliases, labels, column, max_fields, nfld, field_var, fld, status,
                                 width);
    // A missing optional variable is enough to open the dialog; only a complete match, or an empty
    // label list, returns here with status 0.
    if (std::all_of(column.begin(), column.end(), [](int c) { return c != 0; })) return;

    // Every field stays choosable; "none" is the entry after the last field.
    std::vector<std::string> entries(fld.begin(), fld.begin() + nfld);
    entries.emplace_back("none");
    // List positions count from 1, so 4 fields put "none" at 5. That lets a field number serve
    // directly as a list choice.
    const int none = nfld + 1;
    const std::size_t nvars = labels.size();
    std::vector<int> choice(nvars);
    for (std::size_t i = 0; i < nvars; ++i) choice[i] = column[i] != 0 ? column[i] : none;
    auto is_required = [&](std::size_t i) {
        return std::find(required.begin(), required.end(), static_cast<int>(i) + 1) != required.end();
    };

    kit::dialog_load(IDD_VERIFY_COLUMN_LABELS);
    inqwinterror("Str_Column_Labels_Dialog 449");
    kit::dialog_set_title("Verify column labels in " + name);
    kit::put_string(IDF_VERIFY_COLUMNS_TEXT, text);
    kit::grid_set_rows(IDF_VERIFY_COLUMNS_GRID, static_cast<int>(nvars));
    for (std::size_t i = 0; i < nvars; ++i) {
        const int row = static_cast<int>(i) + 1;
        // Capitals mark a required variable that the automatic match left open. The grid is filled
        // once, before the loop, so the word does not follow later choices.
        const char* need = !is_required(i) ? "Optional" : (choice[i] == none ? "REQUIRED" : "Required");
        // `descriptions` may be shorter than `labels`; the surplus rows get an empty text.
        kit::grid_put_string(IDF_VERIFY_COLUMNS_GRID, 1, row, i < descriptions.size() ? descriptions[i] : "");
        kit::grid_put_string(IDF_VERIFY_COLUMNS_GRID, 2, row, need);
        kit::grid_put_list(IDF_VERIFY_COLUMNS_GRID, 3, row, entries, choice[i]);
    }
    inqwinterror("Str_Column_Labels_Dialog 457");

    // Repeats until the required variables have columns or the user leaves by anything other than
    // the continue button.
    for (;;) {
        kit::dialog_select(IDD_VERIFY_COLUMN_LABELS);
        inqwinterror("Str_Column_Labels_Dialog 473");
        const int button = kit::dialog_show(kit::Show::Modal, kit::Centred, kit::Centred);
        inqwinterror("Str_Column_Labels_Dialog 475");
        if (button != IDF_VERIFY_COLUMNS_CONTINUE) {
            // Cancel, or closed without a button: the automatic matches stand.
            status = 2;
            break;
        }
        for (std::size_t i = 0; i < nvars; ++i)
            choice[i] = kit::grid_get_list(IDF_VERIFY_COLUMNS_GRID, 3, static_cast<int>(i) + 1);
        inqwinterror("Str_Column_Labels_Dialog 482");
        // The reverse table is rebuilt from the choices, since a changed choice would otherwise
        // leave its old entry behind.
        std::fill(field_var.begin(), field_var.end(), 0);
        for (std::size_t i = 0; i < nvars; ++i) {
            const int c = choice[i];
            // "none" and anything outside the fields become 0. With 4 fields, choices 1 to 4 are
            // kept and 5 is cleared.
            column[i] = (c > 0 && c < none) ? c : 0;
            if (column[i] != 0 && static_cast<std::size_t>(c) <= field_var.size())
                field_var[static_cast<std::size_t>(c) - 1] = static_cast<int>(i) + 1;
        }
        status = 0;
        MessageLines()[1].clear();
        for (int r : required) {
            // Numbers in `required` that name no variable are ignored, so they cannot keep the
            // dialog open.
            if (r < 1 || static_cast<std::size_t>(r) > nvars || column[static_cast<std::size_t>(r) - 1] != 0) continue;
            // A nonzero status means a name has already been written, so it doubles as the test
            // for the comma.
            if (status != 0) MessageLines()[1] += ", ";
            MessageLines()[1] += str_trim(labels[static_cast<std::size_t>(r) - 1]);
            status = 1;
        }
        if (status == 0) break;
        MessageLines()[0] = "ERROR: Missing required data-column labels";
        // The names continue into the next message line, which holds the header text being
        // matched.
        MessageLines()[1] += " in";
        MessageLines()[2] = std::string(line);
        logerr(3, MessageLines());
    }
    // Both ways out of the loop pass here, and the early return above comes before the dialog is
    // loaded, so loading and unloading stay paired.
    kit::dialog_unload();
    inqwinterror("Str_Column_Labels_Dialog 522");
}

void str_column_r4values(std::string_view line, int max_fields, int& nfld, std::span<const int> columns,
                         std::vector<float>& values) {
    // Single and double precision share column_values; each passes its own missing value and
    // reader, so the preset has the type of the result.
    column_values(line, max_fields, nfld, columns, values, MissingValue, list_read_r4);
}

void str_column_r8values(std::string_view line, int max_fields, int& nfld, std::span<const int> columns,
                         std::vector<double>& values) {
    column_values(line, max_fields, nfld, columns, values, MissingValueR8, list_read_r8);
}

}  // namespace kestrel
