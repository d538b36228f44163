// Numeric identifiers of the program's resources: dialogs, menus, menu
// commands, cursors and dialog controls. The numbers are fixed (menu and
// dialog templates in src/resources/ use them); the names are ours.
#pragma once

namespace kestrel {

// ---------------------------------------------------------------- dialogs

inline constexpr int IDD_REVIEW_CURVES = 101;  // "Review Data Curves" (curve review)
// A strip has only its number for a name: 102, 105, 107, 110, 113, 118, 121, 127, 135 and 139. The
// numbers count as taken, so a new dialog needs one outside this list.
inline constexpr int IDD_STRIP_102 = 102;      // captionless strips: no code loads them
inline constexpr int IDD_STATIC_FILTER = 103;  // "Static-Correction Filter"
inline constexpr int IDD_EDI_HEADER = 104;     // "Verify EDI file header values"
inline constexpr int IDD_STRIP_105 = 105;
inline constexpr int IDD_R2D_FILTER = 106;  // "Robust 2D smoothing filter"
inline constexpr int IDD_STRIP_107 = 107;
inline constexpr int IDD_MATCH_LABEL = 108;           // "Select matching label"
inline constexpr int IDD_VERIFY_COLUMN_LABELS = 109;  // "Verify input file column labels."
inline constexpr int IDD_STRIP_110 = 110;
inline constexpr int IDD_OUTPUT_FORMATS = 111;  // "Select output file formats"
inline constexpr int IDD_SURVEY_CONFIG = 112;   // "CSAMT/NSAMT survey configuration"
inline constexpr int IDD_STRIP_113 = 113;
inline constexpr int IDD_PLOT_CURVES = 114;       // "Plot data curves"
inline constexpr int IDD_EDIT_PLOT_LIMITS = 115;  // "Edit Plot Limits"
inline constexpr int IDD_PLOT_TEXT_BLOCK = 116;   // "Edit plot text block annotation"
inline constexpr int IDD_EXPORT_TYPES = 117;      // "Export types"
inline constexpr int IDD_STRIP_118 = 118;
inline constexpr int IDD_DPLUS_INTERPOLATION = 119;  // "Interpolation to equal-interval frequencies"
inline constexpr int IDD_CURVE_PLOT_LIMITS = 120;    // "Edit Curve Plot Limits"
inline constexpr int IDD_STRIP_121 = 121;
inline constexpr int IDD_WINDOW_DATA = 122;            // "Window Data and Drop"
inline constexpr int IDD_SHIFT_CURVE = 123;            // "Shift Curve"
inline constexpr int IDD_REVIEW_PSEUDOSECTIONS = 124;  // "Review Data Pseudosections"
inline constexpr int IDD_NSCS_MERGE = 125;             // "Merge NS and CS"
inline constexpr int IDD_AUTO_SKIP = 126;              // "Autoset skip flags"
inline constexpr int IDD_STRIP_127 = 127;
inline constexpr int IDD_MARE2DEM_SECTION = 128;  // "Verify MARE2DEM model section x,y"
inline constexpr int IDD_WCC_CORRECTION = 129;    // "Capacitive Coupling Correction"
inline constexpr int IDD_EY_SHIFT = 130;          // "Shift Zyx and Zyy stn #s"
// Not the dialog of 129, though the captions begin alike. The controls of 129 are named IDF_WCC_
// and those of 131 IDF_WCCR_, and a mix-up compiles without complaint because all of them are
// plain ints.
inline constexpr int IDD_WCC_REVIEW = 131;        // "Capacitive Coupling"
inline constexpr int IDD_SELECT_LINE = 132;       // "Select Survey Line"
inline constexpr int IDD_H_FIELD_REVIEW = 133;    // "Review CS H-Field Data"
inline constexpr int IDD_RESCALE_STATIONS = 134;  // "Rescale trk & client stn #"
inline constexpr int IDD_STRIP_135 = 135;
inline constexpr int IDD_VERIFY_UTM = 136;  // "Verify UTM Datum and Zone"
inline constexpr int IDD_VERIFY_UBC = 137;  // "Verify UBC E3DMT output"
// The numbers step from 137 to 139 here, so the dialog ids are not one unbroken run and a loop
// that counts upward would meet an id without a name.
inline constexpr int IDD_STRIP_139 = 139;
// Has the same caption as dialog 101, so only the id tells the two apart. Both use the one
// IDF_CURVES_ block, which means that a control renumbered there changes for both dialogs.
inline constexpr int IDD_REVIEW_STATION = 140;  // "Review Data Curves" (station review)
inline constexpr int IDD_SYNC_REVIEW = 141;     // "Adjust CSAMT Synchronization"
inline constexpr int IDD_MATCH_DATUM = 142;     // "Select matching datum"

// ---------------------------------------------------------------- menu bars

inline constexpr int IDR_MAIN_MENU = 30001;
// Windows looks a resource up by its type and its number together. Menu bars, dialogs and cursors
// therefore need distinct numbers only within their own type; the separate ranges help the reader
// and are not needed for the lookup.
inline constexpr int IDR_CURVE_REVIEW_MENU = 30002;
inline constexpr int IDR_PSEUDOSECTION_MENU = 30003;
inline constexpr int IDR_STATION_REVIEW_MENU = 30004;
inline constexpr int IDR_SURVEY_CONFIG_MENU = 30005;
inline constexpr int IDR_SYNC_REVIEW_MENU = 30006;
inline constexpr int IDR_H_FIELD_MENU = 30007;

// ---------------------------------------------------------------- menu commands

inline constexpr int ID_COMMAND_40001 = 40001;  // in no menu
// Menu commands run from 40001 to 40043 without a gap. Windows delivers them in the low word of
// WM_COMMAND, where control ids arrive too, so they must stay below 65536 and clear of the control
// numbers.
inline constexpr int ID_OPEN = 40002;
inline constexpr int ID_SAVE = 40003;
inline constexpr int ID_SAVE_AS = 40004;
inline constexpr int ID_REVIEW_DATA = 40005;
// Keeps its place between 40005 and 40007. Giving the number to another command would attach the
// existing prompt to that command.
inline constexpr int ID_STATIC_CORRECTIONS = 40006;  // in no menu; has a prompt only
inline constexpr int ID_USE_STC_FILE = 40007;
inline constexpr int ID_TRIMMED_MOVING_AVERAGE = 40008;
inline constexpr int ID_FIXED_LENGTH_MOVING_AVERAGE = 40009;
inline constexpr int ID_ADAPTIVE_MOVING_AVERAGE = 40010;
inline constexpr int ID_EXIT = 40011;
inline constexpr int ID_ROBUST_2D_FILTER = 40012;
inline constexpr int ID_EDIT_SURVEY_CFG = 40013;
inline constexpr int ID_MERGE_NS_CS = 40014;
inline constexpr int ID_DROP_SKIPPED_DATA = 40015;
inline constexpr int ID_PLOT_CURVES = 40016;
inline constexpr int ID_DPLUS_INTERPOLATION = 40017;
inline constexpr int ID_CORRECT_CAPACITIVE_COUPLING = 40018;
inline constexpr int ID_DROP_DATA = 40019;  // in no menu; has a prompt only
inline constexpr int ID_WINDOW_DATA_AND_DROP = 40020;
inline constexpr int ID_AUTO_SKIP = 40021;
// Named by its number alone, like 40001 and 40037; the three hold their places so that the
// commands after them keep their values.
inline constexpr int ID_COMMAND_40022 = 40022;  // in no menu
inline constexpr int ID_LOAD_STN_FILE = 40023;
inline constexpr int ID_SHIFT_EY_STATIONS = 40024;
inline constexpr int ID_REVIEW_CSAMT_H = 40025;
inline constexpr int ID_ZMAG_FROM_PHASE = 40026;
inline constexpr int ID_STACK_STATIC_CORRECTIONS = 40027;
inline constexpr int ID_RESCALE_STATIONS = 40028;
inline constexpr int ID_ARS_CORRECTION = 40029;
inline constexpr int ID_LATLON_FROM_UTM = 40030;
inline constexpr int ID_CORRECT_H_AZIMUTH = 40031;
inline constexpr int ID_ZOOM_IN = 40032;
inline constexpr int ID_ZOOM_ALL = 40033;
// Sits between the zoom commands: ID_ZOOM_IN is 40032, ID_ZOOM_ALL 40033 and ID_ZOOM_BACK 40035. A
// range test from 40032 to 40035 would catch this save command as well, so compare the zoom ids
// one by one.
inline constexpr int ID_SYNC_SAVE_DATA = 40034;
inline constexpr int ID_ZOOM_BACK = 40035;
inline constexpr int ID_FLIP_Z_PHASE = 40036;
inline constexpr int ID_COMMAND_40037 = 40037;  // in no menu
inline constexpr int ID_REVIEW_SYNC = 40038;
inline constexpr int ID_EXPORT_PNG = 40039;
inline constexpr int ID_FLIP_TX_POLARITY = 40040;
inline constexpr int ID_PAN_LEFT = 40041;
inline constexpr int ID_PAN_RIGHT = 40042;
// The highest command number so far; the next command can take 40044 without moving another.
inline constexpr int ID_UPDATE_DATA = 40043;

// ---------------------------------------------------------------- cursors

inline constexpr int IDC_ZOOM_BOX = 2001;  // dragging a zoom box
// Differs from IDC_ZOOM_BOX in what is being dragged, a selection and not a zoom, so the two are
// not interchangeable although both accompany a box drag.
inline constexpr int IDC_DRAG_BOX = 2002;  // dragging a selection box
inline constexpr int IDC_CURSOR_2003 = 2003;
// Stands apart from the run 2001 to 2003, so the cursors cannot be loaded by counting from
// IDC_ZOOM_BOX.
inline constexpr int IDC_CURSOR_20001 = 20001;

// ---------------------------------------------------------------- dialog controls
//
// Control ids 1001 to 1244 are unique across all dialogs. Each module that
// owns a dialog appends its controls below, in a block headed by the dialog,
// named IDF_<WHAT> (for example IDF_SECTION_TRACKBAR = 1167).

// Dialog 136 "Verify UTM Datum and Zone"
inline constexpr int IDF_VERIFY_UTM_NOTE_UNITS = 1004;
// Control numbers recur from dialog to dialog: 1005 is a note here, a unit in dialog 125 and a
// label in dialog 124. An id therefore names a control only together with its dialog, and must be
// unique within that dialog.
inline constexpr int IDF_VERIFY_UTM_NOTE_CANCEL = 1005;
inline constexpr int IDF_VERIFY_UTM_DATUM_LABEL = 1015;
inline constexpr int IDF_VERIFY_UTM_ZONE_LABEL = 1036;
// 1079 is the Continue control wherever a block below has one, and 1080 is the Cancel control
// nearly everywhere. Code that serves several dialogs can rely on 1079, but must check Cancel
// against the block of its dialog.
inline constexpr int IDF_VERIFY_UTM_CONTINUE = 1079;
// Not the standard IDCANCEL, which is 2. Windows reports the Escape key in a dialog as IDCANCEL,
// so a handler that tests only for 1080 does not see that key.
inline constexpr int IDF_VERIFY_UTM_CANCEL = 1080;
// The zone is 1195 and the hemisphere 1221 in dialogs 104, 112 and 136 alike, but the datum is not
// shared: 1182, 1075 and 1219 in that order. Code common to the three needs the datum id passed
// in.
inline constexpr int IDF_VERIFY_UTM_ZONE = 1195;
inline constexpr int IDF_VERIFY_UTM_DATUM = 1219;
inline constexpr int IDF_VERIFY_UTM_HEMISPHERE = 1221;

// Dialog 142 "Select matching datum"
inline constexpr int IDF_MATCH_DATUM_FROM_LABEL = 1036;
inline constexpr int IDF_MATCH_DATUM_CONTINUE = 1079;
inline constexpr int IDF_MATCH_DATUM_CANCEL = 1080;
inline constexpr int IDF_MATCH_DATUM_TEXT = 1083;
// The list is 1187 here and 1084 in dialog 108, although the two matching dialogs agree on
// Continue, Cancel, the text at 1083 and the prompt at 1204. Shared code must take the list id as
// a parameter.
inline constexpr int IDF_MATCH_DATUM_LIST = 1187;
inline constexpr int IDF_MATCH_DATUM_PROMPT = 1204;

// Dialog 108 "Select matching label"
inline constexpr int IDF_MATCH_LABEL_FROM_LABEL = 1036;
inline constexpr int IDF_MATCH_LABEL_CONTINUE = 1079;
inline constexpr int IDF_MATCH_LABEL_CANCEL = 1080;
inline constexpr int IDF_MATCH_LABEL_WORD = 1083;
inline constexpr int IDF_MATCH_LABEL_LIST = 1084;
inline constexpr int IDF_MATCH_LABEL_PROMPT = 1204;

// Dialog 109 "Verify input file column labels."
inline constexpr int IDF_VERIFY_COLUMNS_CONTINUE = 1079;
inline constexpr int IDF_VERIFY_COLUMNS_CANCEL = 1080;
inline constexpr int IDF_VERIFY_COLUMNS_TEXT = 1085;
inline constexpr int IDF_VERIFY_COLUMNS_GRID = 1086;

// Dialog 132 "Select Survey Line"
inline constexpr int IDF_SELECT_LINE_NOTE = 1036;
inline constexpr int IDF_SELECT_LINE_CONTINUE = 1079;
inline constexpr int IDF_SELECT_LINE_LIST = 1185;
// The exception to the usual 1080: Cancel is 1186 in this dialog, right after the list at 1185. A
// handler copied from another dialog would miss it.
inline constexpr int IDF_SELECT_LINE_CANCEL = 1186;
inline constexpr int IDF_SELECT_LINE_PROMPT = 1204;

// Dialog 111 "Select output file formats"
inline constexpr int IDF_OUTPUT_FORMATS_NAME_LABEL = 1036;
inline constexpr int IDF_OUTPUT_FORMATS_CONTINUE = 1079;
inline constexpr int IDF_OUTPUT_FORMATS_CANCEL = 1080;
// The first four formats are consecutive, 1089 to 1092, but the later ones are scattered over
// 1147, 1189, 1194, 1226 and 1240. To go through all the formats, list the ids; adding to
// IDF_SAVE_AVG works only as far as IDF_SAVE_EDI.
inline constexpr int IDF_SAVE_AVG = 1089;
inline constexpr int IDF_SAVE_LEGACY_AVG = 1090;
inline constexpr int IDF_SAVE_ZCR_ZSR = 1091;
inline constexpr int IDF_SAVE_EDI = 1092;
inline constexpr int IDF_UPDATE_MDE = 1147;
inline constexpr int IDF_SAVE_UBC = 1189;
inline constexpr int IDF_SAVE_MARE2DEM = 1194;
// The same number as IDF_MARE_NAME in dialog 128. The file names of dialogs 104 and 137 have their
// own numbers, 1061 and 1235.
inline constexpr int IDF_OUTPUT_FILE_NAME = 1210;
inline constexpr int IDF_SAVE_EM_CSV = 1226;
inline constexpr int IDF_SAVE_AVG_BY_STATION = 1240;

// Dialog 125 "Merge NS and CS"
inline constexpr int IDF_NSCS_CS_UNIT = 1004;
inline constexpr int IDF_NSCS_NS_UNIT = 1005;
inline constexpr int IDF_NSCS_CS_LABEL = 1015;
inline constexpr int IDF_NSCS_NS_LABEL = 1036;
inline constexpr int IDF_NSCS_CONTINUE = 1079;
inline constexpr int IDF_NSCS_CANCEL = 1080;
// The cutoffs are two apart, 1173 and 1175, because 1174 is IDF_SYNC_AUTO of dialog 141. Adding
// one to the CS id does not give the NS id.
inline constexpr int IDF_NSCS_CS_CUTOFF = 1173;
inline constexpr int IDF_NSCS_NS_CUTOFF = 1175;
inline constexpr int IDF_NSCS_FREEZE = 1200;

// Dialog 119 "Interpolation to equal-interval frequencies"
inline constexpr int IDF_DPLUS_CONTINUE = 1079;
inline constexpr int IDF_DPLUS_CANCEL = 1080;
// The fields from here to IDF_DPLUS_POINTS are consecutive, 1148 to 1155. The remaining four,
// 1190, 1191, 1203 and 1241, lie outside that run, so a loop over the run leaves them out.
inline constexpr int IDF_DPLUS_FREQ_MIN = 1148;
inline constexpr int IDF_DPLUS_FREQ_MAX = 1149;
inline constexpr int IDF_DPLUS_INCREMENT = 1150;
inline constexpr int IDF_DPLUS_INCREMENT_UNIT = 1151;
inline constexpr int IDF_DPLUS_METHOD = 1152;
inline constexpr int IDF_DPLUS_ARES_FLOOR = 1153;
inline constexpr int IDF_DPLUS_PHASE_FLOOR = 1154;
inline constexpr int IDF_DPLUS_POINTS = 1155;
inline constexpr int IDF_DPLUS_FIT_Z_FROM_PHASE = 1190;
inline constexpr int IDF_DPLUS_PHASE_SMOOTHING = 1191;
inline constexpr int IDF_DPLUS_DIAG_METHOD = 1203;
inline constexpr int IDF_DPLUS_SPACING = 1241;
// The base is the dialog number times 100: 119 gives 11900, and the texts count from 11901. The
// other _LABELS constants follow the same rule. It leaves 99 texts before the base of the next
// dialog number, and keeps them clear of the controls from 1001 to 1244.
inline constexpr int IDF_DPLUS_LABELS = 11900;  // its static texts: 11901 on

// Dialog 122 "Window Data and Drop"
inline constexpr int IDF_WINDOW_CONTINUE = 1079;
inline constexpr int IDF_WINDOW_CANCEL = 1080;
inline constexpr int IDF_WINDOW_FREQ_ON = 1156;
inline constexpr int IDF_WINDOW_ARES_ON = 1157;
inline constexpr int IDF_WINDOW_PHASE_ON = 1158;
// In this dialog a high bound is its low bound plus one: 1159 and 1160, 1161 and 1162, 1165 and
// 1166, 1197 and 1198. The step from one pair to the next is not constant, so each low id has to
// be named.
inline constexpr int IDF_WINDOW_FREQ_LOW = 1159;
inline constexpr int IDF_WINDOW_FREQ_HIGH = 1160;
inline constexpr int IDF_WINDOW_ARES_LOW = 1161;
inline constexpr int IDF_WINDOW_ARES_HIGH = 1162;
inline constexpr int IDF_WINDOW_TX_GRID = 1163;
inline constexpr int IDF_WINDOW_ZTYPE_GRID = 1164;
// The phase bounds come after the two grids at 1163 and 1164. Stepping on by two from the
// resistivity pair at 1161 would land on the grids and not here.
inline constexpr int IDF_WINDOW_PHASE_LOW = 1165;
inline constexpr int IDF_WINDOW_PHASE_HIGH = 1166;
// The station controls were given numbers away from the other three groups: their switch is 1196,
// while the others are 1156 to 1158.
inline constexpr int IDF_WINDOW_STN_ON = 1196;
inline constexpr int IDF_WINDOW_STN_LOW = 1197;
inline constexpr int IDF_WINDOW_STN_HIGH = 1198;
inline constexpr int IDF_WINDOW_LABELS = 12200;  // its static texts: 12201 on

// Dialog 126 "Autoset skip flags"
inline constexpr int IDF_AUTOSKIP_GRID = 1021;
// Within this block only the grid, at 1021, and the static texts from 12601 on are particular to
// the dialog; Continue and Cancel have the common numbers.
inline constexpr int IDF_AUTOSKIP_CONTINUE = 1079;
inline constexpr int IDF_AUTOSKIP_CANCEL = 1080;
inline constexpr int IDF_AUTOSKIP_LABELS = 12600;  // its static texts: 12601 on

// Dialog 130 "Shift Zyx and Zyy stn #s"
inline constexpr int IDF_EYSHIFT_CONTINUE = 1079;
inline constexpr int IDF_EYSHIFT_CANCEL = 1080;
inline constexpr int IDF_EYSHIFT_OFFSET = 1168;
inline constexpr int IDF_EYSHIFT_LABELS = 13000;  // its static texts: 13001 on

// Dialog 134 "Rescale trk & client stn #"
inline constexpr int IDF_RESCALE_CONTINUE = 1079;
inline constexpr int IDF_RESCALE_CANCEL = 1080;
// The needed pair has the start first, 1108 and then 1109, while the current pair below has the
// increment first, 1205 and then 1206. Deriving one id from the other by adding one would swap
// start and increment in the current pair.
inline constexpr int IDF_RESCALE_NEEDED_BEG = 1108;
inline constexpr int IDF_RESCALE_NEEDED_INC = 1109;
inline constexpr int IDF_RESCALE_CURRENT_INC = 1205;
inline constexpr int IDF_RESCALE_CURRENT_BEG = 1206;
inline constexpr int IDF_RESCALE_LABELS = 13400;  // its static texts: 13401 on

// Dialog 124 "Review Data Pseudosections"
inline constexpr int IDF_SECTION_VIEW_LABEL = 1005;
inline constexpr int IDF_SECTION_HELP_SET = 1010;
inline constexpr int IDF_SECTION_HELP_CLEAR = 1011;
// The numbers for current, exit, first, count, trackbar and save are the same in dialog 141.
// Dialog 133 shares them too, apart from save, which it does not have.
inline constexpr int IDF_SECTION_CURRENT = 1013;
inline constexpr int IDF_SECTION_EXIT = 1014;
inline constexpr int IDF_SECTION_FIRST = 1015;
inline constexpr int IDF_SECTION_COUNT = 1030;
inline constexpr int IDF_SECTION_HELP_DRAG = 1033;
inline constexpr int IDF_SECTION_TRACKBAR = 1167;
inline constexpr int IDF_SECTION_QUANTITY = 1169;
inline constexpr int IDF_SECTION_SAVE = 1172;
// Shared with dialogs 101 and 140, where 1243 and 1244 also choose between curve and station. 1244
// is the highest number of the ordinary control range.
inline constexpr int IDF_SECTION_BY_CURVE = 1243;
inline constexpr int IDF_SECTION_BY_STATION = 1244;

// Dialogs 101 and 140 "Review Data Curves" (by curve and by station).
inline constexpr int IDF_CURVES_TRACKBAR = 1001;
inline constexpr int IDF_CURVES_FIRST = 1002;
inline constexpr int IDF_CURVES_LAST = 1003;
inline constexpr int IDF_CURVES_SELECT_LABEL = 1004;
// A grid, so a check box in it is a cell and has no control id of its own.
inline constexpr int IDF_CURVES_SHOW = 1007;  // grid: check boxes, labels
inline constexpr int IDF_CURVES_UPDATE_DPLUS = 1008;
inline constexpr int IDF_CURVES_SHIFT = 1009;
inline constexpr int IDF_CURVES_PER_PLOT_LABEL = 1011;
inline constexpr int IDF_CURVES_PER_PLOT = 1012;
inline constexpr int IDF_CURVES_EXIT = 1014;
inline constexpr int IDF_CURVES_SET_CUSTOM = 1020;
// The help texts are numbered differently from those of dialogs 124 and 133. There clear is 1011
// and drag is 1033; here clear is 1028, set is 1033 and drag is 1043. Using the wrong prefix would
// address another text without an error.
inline constexpr int IDF_CURVES_HELP_CLEAR = 1028;
inline constexpr int IDF_CURVES_ZOOM_CUSTOM = 1029;
inline constexpr int IDF_CURVES_PREVIOUS = 1031;
inline constexpr int IDF_CURVES_NEXT = 1032;
inline constexpr int IDF_CURVES_HELP_SET = 1033;
inline constexpr int IDF_CURVES_HELP_DRAG = 1043;
inline constexpr int IDF_CURVES_ZOOM_LABEL = 1044;
inline constexpr int IDF_CURVES_ZOOM_ALL = 1170;
inline constexpr int IDF_CURVES_VIEW_SECTION = 1171;
inline constexpr int IDF_CURVES_SAVE = 1172;
// The same number as IDF_WCCR_CURVE in dialog 131, which also shares the trackbar, first, last,
// previous and next numbers of this block.
inline constexpr int IDF_CURVES_DESCRIPTION = 1179;
inline constexpr int IDF_CURVES_ZOOM_IN = 1192;
inline constexpr int IDF_CURVES_BY_CURVE = 1243;
inline constexpr int IDF_CURVES_BY_STATION = 1244;

// Dialog 123 "Shift Curve".
inline constexpr int IDF_SHIFT_LABEL = 1015;
// The four steps run from the largest upward to the largest downward, 1016 to 1019. The opposite
// of a step is found by subtracting its id from 3035: 1016 pairs with 1019, and 1017 with 1018.
inline constexpr int IDF_SHIFT_UP_25 = 1016;
inline constexpr int IDF_SHIFT_UP_2_5 = 1017;
inline constexpr int IDF_SHIFT_DOWN_2_5 = 1018;
inline constexpr int IDF_SHIFT_DOWN_25 = 1019;
inline constexpr int IDF_SHIFT_CONTINUE = 1079;
inline constexpr int IDF_SHIFT_CANCEL = 1080;

// Dialog 120 "Edit Curve Plot Limits".
inline constexpr int IDF_LIMITS_MIN_LABEL = 1010;
inline constexpr int IDF_LIMITS_MAX_LABEL = 1011;
inline constexpr int IDF_LIMITS_FREQ_LABEL = 1015;
inline constexpr int IDF_LIMITS_ARES_LABEL = 1033;
inline constexpr int IDF_LIMITS_PHASE_LABEL = 1036;
inline constexpr int IDF_LIMITS_CONTINUE = 1079;
inline constexpr int IDF_LIMITS_CANCEL = 1080;
// The six limits have the same numbers in dialog 115. The gap from 1138 to 1141 is where that
// dialog has its E and H limits, so a loop from 1134 to 1143 fits dialog 115 but not this one.
inline constexpr int IDF_LIMITS_FREQ_MIN = 1134;
inline constexpr int IDF_LIMITS_FREQ_MAX = 1135;
inline constexpr int IDF_LIMITS_PHASE_MIN = 1136;
inline constexpr int IDF_LIMITS_PHASE_MAX = 1137;
inline constexpr int IDF_LIMITS_ARES_MIN = 1142;
inline constexpr int IDF_LIMITS_ARES_MAX = 1143;

// Dialog 104 "Verify EDI file header values".
inline constexpr int IDF_EDI_LINE = 1034;
inline constexpr int IDF_EDI_PROJECT = 1035;
inline constexpr int IDF_EDI_FOR = 1037;
inline constexpr int IDF_EDI_JOB = 1038;
inline constexpr int IDF_EDI_MONTH = 1039;
inline constexpr int IDF_EDI_BY = 1040;
inline constexpr int IDF_EDI_STATE = 1041;
inline constexpr int IDF_EDI_COUNTRY = 1042;
inline constexpr int IDF_EDI_LENGTH_UNIT = 1046;
inline constexpr int IDF_EDI_X_AZIMUTH = 1047;
inline constexpr int IDF_EDI_Z_POSITIVE = 1049;
inline constexpr int IDF_EDI_LON_EW = 1050;
// The reference values are two apart, 1052, 1054 and 1056, while their labels at 1237 to 1239 are
// consecutive. A label id cannot be had from its value id by one fixed offset.
inline constexpr int IDF_EDI_REF_EAST = 1052;
inline constexpr int IDF_EDI_REF_NORTH = 1054;
inline constexpr int IDF_EDI_REF_ELEV = 1056;
inline constexpr int IDF_EDI_INFO = 1058;  // grid of the information lines
inline constexpr int IDF_EDI_FILE_NAME = 1061;
// Latitude and longitude parts are interleaved: latitude is 1063, 1073 and 1074 for degrees,
// minutes and seconds, longitude 1071, 1072 and 1064. Name each part; the neighbour of a latitude
// id may belong to the longitude.
inline constexpr int IDF_EDI_LAT_DEG = 1063;
inline constexpr int IDF_EDI_LON_SEC = 1064;
inline constexpr int IDF_EDI_STATIC_CORRECTED = 1066;
inline constexpr int IDF_EDI_LAT_NS = 1067;
inline constexpr int IDF_EDI_ONE_FILE_PER_STN = 1068;
inline constexpr int IDF_EDI_LON_DEG = 1071;
inline constexpr int IDF_EDI_LON_MIN = 1072;
inline constexpr int IDF_EDI_LAT_MIN = 1073;
inline constexpr int IDF_EDI_LAT_SEC = 1074;
inline constexpr int IDF_EDI_DAY = 1077;
inline constexpr int IDF_EDI_YEAR = 1078;
inline constexpr int IDF_EDI_CONTINUE = 1079;
inline constexpr int IDF_EDI_CANCEL = 1080;
inline constexpr int IDF_EDI_Y_AZIMUTH = 1088;
inline constexpr int IDF_EDI_DATUM = 1182;
inline constexpr int IDF_EDI_DATUM_LABEL = 1188;
inline constexpr int IDF_EDI_ZONE = 1195;
inline constexpr int IDF_EDI_HEMISPHERE = 1221;
inline constexpr int IDF_EDI_UTM = 1222;
inline constexpr int IDF_EDI_LATLON_FROM_UTM = 1223;
inline constexpr int IDF_EDI_REF_AT_STATIONS = 1230;
// Longitude comes before latitude in these two label numbers, 1231 and then 1232, the reverse of
// the usual spoken order.
inline constexpr int IDF_EDI_REF_LON_LABEL = 1231;
inline constexpr int IDF_EDI_REF_LAT_LABEL = 1232;
inline constexpr int IDF_EDI_REF_GROUP = 1236;
inline constexpr int IDF_EDI_REF_EAST_LABEL = 1237;
inline constexpr int IDF_EDI_REF_NORTH_LABEL = 1238;
inline constexpr int IDF_EDI_REF_ELEV_LABEL = 1239;
inline constexpr int IDF_EDI_ZONE_LABEL = 1242;
// Covers only the texts that have no name of their own; the labels named above keep numbers in the
// ordinary range so that code can address them singly.
inline constexpr int IDF_EDI_LABELS = 10400;  // its other static texts: 10401 on

// Dialog 112 "CSAMT/NSAMT survey configuration".
inline constexpr int IDF_CFG_Y_AZIMUTH_TEXT = 1119;
inline constexpr int IDF_CFG_READ_STN = 1120;
inline constexpr int IDF_CFG_STN_FILE = 1121;
inline constexpr int IDF_CFG_QUADRANT_TEXT = 1125;
inline constexpr int IDF_CFG_MEDIAN_ZXY = 1126;
inline constexpr int IDF_CFG_MEDIAN_ZYX = 1127;
inline constexpr int IDF_CFG_DEFAULT_ORIENTATION = 1128;
inline constexpr int IDF_CFG_CONTINUE = 1079;
inline constexpr int IDF_CFG_CANCEL = 1080;
inline constexpr int IDF_CFG_JOB_NAME = 1093;
inline constexpr int IDF_CFG_JOB_AREA = 1094;
inline constexpr int IDF_CFG_JOB_FOR = 1095;
inline constexpr int IDF_CFG_JOB_BY = 1096;
inline constexpr int IDF_CFG_JOB_NUMBER = 1097;
inline constexpr int IDF_CFG_JOB_DATE = 1098;
inline constexpr int IDF_CFG_ARRAY = 1099;
inline constexpr int IDF_CFG_LENGTH_UNIT = 1100;
inline constexpr int IDF_CFG_LINE_NAME = 1101;
inline constexpr int IDF_CFG_LINE_NUMBER = 1102;
inline constexpr int IDF_CFG_LINE_AZIMUTH = 1103;
inline constexpr int IDF_CFG_TRK_BEG = 1106;
inline constexpr int IDF_CFG_TRK_INC = 1107;
// The start is 1206 and the increment 1205, the same reversed order as the current pair of dialog
// 134. The receiver pair above is the other way round, with its start at 1106 and increment at
// 1107.
inline constexpr int IDF_CFG_STN_BEG = 1206;
inline constexpr int IDF_CFG_STN_INC = 1205;
inline constexpr int IDF_CFG_STN_LEFT = 1110;
inline constexpr int IDF_CFG_STN_RIGHT = 1111;
inline constexpr int IDF_CFG_STN_COUNT = 1112;
inline constexpr int IDF_CFG_TX_GRID = 1113;
// X azimuth is 1047 here and in dialog 104, but the Y azimuth is not shared: a text at 1119 here
// and 1088 there.
inline constexpr int IDF_CFG_X_AZIMUTH = 1047;
inline constexpr int IDF_CFG_Z_POSITIVE = 1049;
inline constexpr int IDF_CFG_UTM = 1222;
inline constexpr int IDF_CFG_DATUM = 1075;
inline constexpr int IDF_CFG_ZONE = 1195;
inline constexpr int IDF_CFG_HEMISPHERE = 1221;
inline constexpr int IDF_CFG_ZONE_LABEL = 1224;
inline constexpr int IDF_CFG_DATUM_LABEL = 1225;

// Dialog 141 "Adjust CSAMT Synchronization".
inline constexpr int IDF_SYNC_CURRENT = 1013;
inline constexpr int IDF_SYNC_EXIT = 1014;
inline constexpr int IDF_SYNC_FIRST = 1015;
inline constexpr int IDF_SYNC_COUNT = 1030;
inline constexpr int IDF_SYNC_TRACKBAR = 1167;
inline constexpr int IDF_SYNC_SAVE = 1172;
// Particular to this dialog; the other six numbers of the block are those of dialog 124.
inline constexpr int IDF_SYNC_AUTO = 1174;

// Dialog 129 "Capacitive Coupling Correction".
inline constexpr int IDF_WCC_FILE_NOTE = 1004;
inline constexpr int IDF_WCC_TOLERANCE_LABEL = 1005;
inline constexpr int IDF_WCC_SIGN_NOTE = 1010;
inline constexpr int IDF_WCC_DEFAULT_LABEL = 1015;
inline constexpr int IDF_WCC_DEFAULT_UNIT = 1036;
inline constexpr int IDF_WCC_CONTINUE = 1079;
inline constexpr int IDF_WCC_CANCEL = 1080;
// The same number as IDF_WCCR_WIRE_CAP in dialog 131. One is a default and the other belongs to
// the curve on view, so the dialog must be known before a value read from 1176 is used.
inline constexpr int IDF_WCC_DEFAULT_CAP = 1176;
inline constexpr int IDF_WCC_SELECT_FILE = 1183;
inline constexpr int IDF_WCC_TOLERANCE = 1184;
inline constexpr int IDF_WCC_READ_FILE = 1228;
inline constexpr int IDF_WCC_FILE_NAME = 1229;

// Dialog 131 "Capacitive Coupling".
inline constexpr int IDF_WCCR_TRACKBAR = 1001;
inline constexpr int IDF_WCCR_FIRST = 1002;
inline constexpr int IDF_WCCR_LAST = 1003;
inline constexpr int IDF_WCCR_PREVIOUS = 1031;
inline constexpr int IDF_WCCR_NEXT = 1032;
// Although it steps through curves like dialogs 101 and 140, this dialog ends with Continue or
// Cancel and has no Exit at 1014.
inline constexpr int IDF_WCCR_CONTINUE = 1079;
inline constexpr int IDF_WCCR_CANCEL = 1080;
inline constexpr int IDF_WCCR_WIRE_CAP = 1176;
inline constexpr int IDF_WCCR_SETUP_LENGTH = 1177;
inline constexpr int IDF_WCCR_CNT_RES = 1178;
inline constexpr int IDF_WCCR_CURVE = 1179;
inline constexpr int IDF_WCCR_TIME_CONSTANT = 1180;
inline constexpr int IDF_WCCR_UPDATE_PLOT = 1181;
inline constexpr int IDF_WCCR_WRITE_FILE = 1227;
inline constexpr int IDF_WCCR_LABELS = 13100;  // its static texts: 13101 on

// Dialog 133 "Review CS H-Field Data".
inline constexpr int IDF_HFIELD_VIEW_LABEL = 1005;
inline constexpr int IDF_HFIELD_WIDTH = 1006;
inline constexpr int IDF_HFIELD_HELP_SET = 1010;
inline constexpr int IDF_HFIELD_HELP_CLEAR = 1011;
inline constexpr int IDF_HFIELD_CURRENT = 1013;
inline constexpr int IDF_HFIELD_EXIT = 1014;
inline constexpr int IDF_HFIELD_FIRST = 1015;
inline constexpr int IDF_HFIELD_WIDTH_LABEL = 1028;
inline constexpr int IDF_HFIELD_COUNT = 1030;
inline constexpr int IDF_HFIELD_HELP_DRAG = 1033;
inline constexpr int IDF_HFIELD_WIDTH_UNIT = 1043;
inline constexpr int IDF_HFIELD_TRACKBAR = 1167;
// Shares 1169 with IDF_SECTION_QUANTITY of dialog 124.
inline constexpr int IDF_HFIELD_VIEW = 1169;
inline constexpr int IDF_HFIELD_UPDATE = 1193;

// Dialog 128 "Verify MARE2DEM model section x,y".
inline constexpr int IDF_MARE_STATION = 1201;
inline constexpr int IDF_MARE_EASTING = 1202;
inline constexpr int IDF_MARE_NORTHING = 1207;
inline constexpr int IDF_MARE_MODEL_Y1 = 1208;
inline constexpr int IDF_MARE_UNIT = 1209;
// Taken from the range of dialog 112, where 1103 is the line azimuth; Z positive at 1049 is shared
// in the same way.
inline constexpr int IDF_MARE_AZIMUTH = 1103;
inline constexpr int IDF_MARE_Z_POSITIVE = 1049;
inline constexpr int IDF_MARE_DATA_TYPE = 1211;
inline constexpr int IDF_MARE_ERROR_SCALE = 1212;
inline constexpr int IDF_MARE_E_FLOOR = 1213;
inline constexpr int IDF_MARE_B_FLOOR = 1214;
// Also the error floor of dialog 137, but the error scales differ: 1212 here and 1234 there.
inline constexpr int IDF_MARE_Z_FLOOR = 1215;
inline constexpr int IDF_MARE_USE_MT_Z = 1216;
inline constexpr int IDF_MARE_MT_Z_FREQ = 1217;
inline constexpr int IDF_MARE_DROP_FREQ = 1218;
inline constexpr int IDF_MARE_NAME = 1210;
inline constexpr int IDF_MARE_CONTINUE = 1079;
inline constexpr int IDF_MARE_CANCEL = 1080;
inline constexpr int IDF_MARE_LABELS = 12800;  // its static texts: 12801 on

// Dialog 114 "Plot data curves".
inline constexpr int IDF_PLOT_STATION = 1001;
inline constexpr int IDF_PLOT_FIRST = 1002;
inline constexpr int IDF_PLOT_LAST = 1003;
inline constexpr int IDF_PLOT_SELECT_LABEL = 1004;
inline constexpr int IDF_PLOT_PER_PAGE_LABEL = 1011;
inline constexpr int IDF_PLOT_EXIT = 1014;
inline constexpr int IDF_PLOT_PREVIOUS = 1031;
inline constexpr int IDF_PLOT_NEXT = 1032;
inline constexpr int IDF_PLOT_EDIT_LIMITS = 1130;
inline constexpr int IDF_PLOT_ANNOTATION = 1131;
inline constexpr int IDF_PLOT_EXPORT_THIS = 1132;
inline constexpr int IDF_PLOT_EXPORT_ALL = 1133;
inline constexpr int IDF_PLOT_ERROR_BARS = 1146;
inline constexpr int IDF_PLOT_STATIONS_PER_PAGE = 1199;

// Dialog 115 "Edit Plot Limits".
inline constexpr int IDF_PLOT_MIN_LABEL = 1010;
inline constexpr int IDF_PLOT_MAX_LABEL = 1011;
inline constexpr int IDF_PLOT_FREQ_LABEL = 1015;
inline constexpr int IDF_PLOT_ARES_LABEL = 1033;
inline constexpr int IDF_PLOT_PHASE_LABEL = 1036;
inline constexpr int IDF_PLOT_E_LABEL = 1046;
inline constexpr int IDF_PLOT_H_LABEL = 1047;
inline constexpr int IDF_PLOT_LIMITS_CONTINUE = 1079;
inline constexpr int IDF_PLOT_LIMITS_CANCEL = 1080;
inline constexpr int IDF_PLOT_FREQ_MIN = 1134;
inline constexpr int IDF_PLOT_FREQ_MAX = 1135;
inline constexpr int IDF_PLOT_PHASE_MIN = 1136;
inline constexpr int IDF_PLOT_PHASE_MAX = 1137;
// E and H limits exist only in this dialog and fill 1138 to 1141, between the phase and
// resistivity pairs.
inline constexpr int IDF_PLOT_E_MIN = 1138;
inline constexpr int IDF_PLOT_E_MAX = 1139;
inline constexpr int IDF_PLOT_H_MIN = 1140;
inline constexpr int IDF_PLOT_H_MAX = 1141;
inline constexpr int IDF_PLOT_ARES_MIN = 1142;
inline constexpr int IDF_PLOT_ARES_MAX = 1143;

// Dialog 116 "Edit plot text block annotation".
inline constexpr int IDF_PLOT_TEXT_CONTINUE = 1079;
inline constexpr int IDF_PLOT_TEXT_CANCEL = 1080;
inline constexpr int IDF_PLOT_TEXT_GRID = 1144;

// Dialog 117 "Export types".
inline constexpr int IDF_EXPORT_TYPE_CONTINUE = 1079;
inline constexpr int IDF_EXPORT_TYPE_CANCEL = 1080;
inline constexpr int IDF_EXPORT_TYPE_LIST = 1145;

// Dialog 103, "Static-Correction Filter".
inline constexpr int IDF_FILTER_WIDTH_LABEL = 1015;
// 1022 is the width here but the ratio in dialog 106, whose width is 1081. The two filter dialogs
// look alike, so check the prefix when copying code between them.
inline constexpr int IDF_FILTER_WIDTH = 1022;
inline constexpr int IDF_FILTER_WIDTH_UNIT = 1023;
inline constexpr int IDF_FILTER_FREQ_LABEL = 1004;
inline constexpr int IDF_FILTER_FREQ = 1024;
inline constexpr int IDF_FILTER_FREQ_UNIT = 1005;
inline constexpr int IDF_FILTER_DIPOLE_LABEL = 1010;
inline constexpr int IDF_FILTER_DIPOLE = 1025;
inline constexpr int IDF_FILTER_DIPOLE_UNIT = 1026;
inline constexpr int IDF_FILTER_SPACING = 1027;
inline constexpr int IDF_FILTER_SPACING_UNIT = 1028;
inline constexpr int IDF_FILTER_CONTINUE = 1079;
inline constexpr int IDF_FILTER_CANCEL = 1080;

// Dialog 106, "Robust 2D smoothing filter".
inline constexpr int IDF_R2D_WIDTH_LABEL = 1015;
inline constexpr int IDF_R2D_WIDTH = 1081;
// 1005 is the width unit here and the frequency unit in dialog 103.
inline constexpr int IDF_R2D_WIDTH_UNIT = 1005;
inline constexpr int IDF_R2D_RATIO_LABEL = 1036;
inline constexpr int IDF_R2D_RATIO = 1022;
inline constexpr int IDF_R2D_RATIO_UNIT = 1010;
inline constexpr int IDF_R2D_WEIGHT_LABEL = 1004;
inline constexpr int IDF_R2D_MIN_WEIGHT = 1082;
inline constexpr int IDF_R2D_WEIGHT_UNIT = 1011;
inline constexpr int IDF_R2D_CONTINUE = 1079;
inline constexpr int IDF_R2D_CANCEL = 1080;

// Dialog 137 "Verify UBC E3DMT output"
inline constexpr int IDF_UBC_CONTINUE = 1079;
inline constexpr int IDF_UBC_CANCEL = 1080;
inline constexpr int IDF_UBC_ERROR_FLOOR = 1215;
inline constexpr int IDF_UBC_FREQUENCIES = 1233;
inline constexpr int IDF_UBC_ERROR_SCALE = 1234;
// Not the 1210 used for names in dialogs 111 and 128.
inline constexpr int IDF_UBC_FILE_NAME = 1235;
inline constexpr int IDF_UBC_LABELS = 13700;  // its static texts: 13701 on

}  // namespace kestrel
