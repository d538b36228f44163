// Matching of a table's header line to the program's variables.
//
// Column numbers are 1-based field indexes as in the file (0: no column);
// variable numbers are 1-based label indexes (0: none). Labels are compared
// unchanged (written in upper case); the file side is upper-cased. A field is
// taken by at most one variable and a variable takes at most one field.
// Status: 0 success; 1 a variable without a column was reported; 2 the user
// cancelled the column dialog.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/str_fields.h"
#include "foundation/str_helpers.h"

namespace kestrel {

// One entry of an alias table: an alternative label and the program label it
// stands for, upper case; tables are sorted by `alternative` in code order.
struct ColumnAlias {
    std::string alternative;
    std::string label;
};

// exact: the trimmed, upper-cased field equals the label; otherwise it
// contains the label. column gets one entry per label, field_var max_fields
// entries; fld the fields as split (case kept).

// Variables in order, each taking the first free field that matches.
void str_column_labels(std::string_view line, bool report, bool exact, TextList labels, std::vector<int>& column,
                       int max_fields, int& nfld, std::vector<int>& field_var, std::vector<std::string>& fld,
                       int& status, std::size_t width = MaxFieldWidth);
// As str_column_labels, splitting at commas and logging the line first; nfld
// becomes the highest column taken.
void csv_column_labels(std::string_view line, bool report, bool exact, TextList labels, std::vector<int>& column,
                       int max_fields, int& nfld, std::vector<int>& field_var, std::vector<std::string>& fld,
                       int& status, std::size_t width = MaxFieldWidth);
// Fields in order, each going to the first free variable one of whose
// alternatives (tried in order) matches; aliases[i] lists variable i's
// alternatives, the first naming it in reports.
void str_column_labels_aliased(std::string_view line, bool report, bool exact,
                               std::span<const std::vector<std::string>> aliases, std::vector<int>& column,
                               int max_fields, int& nfld, std::vector<int>& field_var, std::vector<std::string>& fld,
                               int& status, std::size_t width = MaxFieldWidth);
// Fields in order, each translated through the alias table and then going to
// the first free variable whose label matches.
void str_column_labels_alias_list(std::string_view line, bool report, bool exact, std::span<const ColumnAlias> aliases,
                                  TextList labels, std::vector<int>& column, int max_fields, int& nfld,
                                  std::vector<int>& field_var, std::vector<std::string>& fld, int& status,
                                  std::size_t width = MaxFieldWidth);
// str_column_labels_alias_list, then the user settles the variables left
// without a column in the "Verify input file column labels." dialog until
// every required variable (1-based indexes) has one, or cancels (status 2).
void Str_Column_Labels_Dialog(std::string_view file_name, std::string_view line, bool exact,
                              std::span<const ColumnAlias> aliases, TextList labels, TextList descriptions,
                              std::vector<int>& column, std::span<const int> required, int max_fields, int& nfld,
                              std::vector<int>& field_var, std::vector<std::string>& fld, int& status,
                              std::size_t width = MaxFieldWidth);
// Reads the given columns (1-based) of a data line as reals; a column that is
// absent, holds "*" or does not read is MissingValue. values gets one entry
// per column.
void str_column_r4values(std::string_view line, int max_fields, int& nfld, std::span<const int> columns,
                         std::vector<float>& values);
void str_column_r8values(std::string_view line, int max_fields, int& nfld, std::span<const int> columns,
                         std::vector<double>& values);

}  // namespace kestrel
