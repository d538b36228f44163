/*
 * Prints a fitted workspace as text tables, with more detail as iVerbose rises. One path compares
 * the weighted system rows with a times mu and writes to the diagnostics stream; the other calls
 * forwrd and compares resistivity and phase in the run log. The workspace is only read, and its
 * matrix, right-hand side, weights and solution have to belong to the same fit for the tables to
 * make sense.
 */
#include "numerics/rp_report.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/log_file.h"
#include "foundation/str_write.h"
#include "numerics/rp_grid.h"
#include "numerics/rp_math.h"

namespace kestrel {

namespace {

// A format that yields no value gives empty text, so a report line may lose a field but the report
// goes on.
std::string fmt(std::string_view format, std::initializer_list<FormatItem> items) {
    return fortran_write(format, items).value_or("");
}

std::string free_format(double v) {
    std::ostringstream out;
    // 17 significant digits are enough to read the same double back.
    out.precision(17);
    out << v;
    return out.str();
}

void log_transitions(const DPlusWorkspace& ws) {
    logtext_file("");
    logtext_file("  Transitions in solution vector");
    logtext_file("          lambda   mu(n-1) mu(n) mu(n+1)");
    // Each printed line also shows the next column, so a change there is not printed again: a
    // change at column 5 shows mu of 4, 5 and 6, and column 6 is then skipped. The loop starts at
    // 3 because column 1 is the constant term, not a step.
    int lastPrinted = 1;
    // j is the 1-based column number of the printed table.
    for (int j = 3; j <= ws.nSpec; ++j) {
        const double cur = ws.mu[j - 1];
        const double prev = ws.mu[j - 2];
        if (!(std::fabs(cur - prev) > 0.001 * spacing(cur)) || j <= lastPrinted) continue;
        const int after = std::min(j + 1, ws.nSpec);
        // lambda[j - 2] is the edge shared by the two steps being compared. At the last column the
        // third mu repeats the second.
        logtext_file(fmt("(I7,G12.4,3F6.2)", {j, ws.lambda[j - 2], prev, cur, ws.mu[after - 1]}));
        lastPrinted = after;
    }
}

// Predicted right-hand side of every row of the system.
std::vector<double> predicted_rows(const DPlusWorkspace& ws) {
    const MatrixRef<const double> a = ws.system();
    std::vector<double> p(ws.nRow, 0.0);
    for (int j = 0; j < ws.nSpec; ++j)
        for (int k = 0; k < ws.nRow; ++k) p[k] += a(k, j) * ws.mu[j];
    return p;
}

void write_system_misfits(const DPlusWorkspace& ws, std::ostream& out) {
    const std::vector<double> p = predicted_rows(ws);
    out << "\n"
        << "           Table of misfits to model predictions\n"
        << "      Freq         Re dat    Re pred    diff     Im dat    Im pred    diff\n";
    int k = 0;
    for (int i = 0; i < ws.nDat; ++i) {
        // This skip and the order of the inner loop must follow builda, or k points at the row of
        // another value.
        if (!(ws.wRho[i] > 0) && !(ws.wPhi[i] > 0)) continue;
        std::string line = fmt("(I4,G12.4)", {i + 1, ws.fDat[i]});
        for (const bool used : {ws.wRho[i] > 0, ws.wPhi[i] > 0}) {
            if (!used) continue;
            line += fmt("(3F11.4)", {ws.bVec[k], p[k], p[k] - ws.bVec[k]});
            ++k;
        }
        out << line << "\n";
    }
}

void log_data_misfits(const DPlusWorkspace& ws) {
    std::vector<double> rhoP(ws.nDat);
    std::vector<double> phiP(ws.nDat);
    forwrd(ws, ws.nDat, ws.fDat, rhoP, phiP);
    logtext_file("");
    logtext_file("            Table of misfits between data and model predictions");
    logtext_file("");
    logtext_file("                ----- Apparent Resistivity ------   ---------- Phase ----------");
    logtext_file("    freq        data    predicted     %dR/R  norm   data  predicted   dP   norm");
    logtext_file("                                                                   (scaled)    ");
    for (int i = 0; i < ws.nDat; ++i) {
        std::string line = fmt("(I3,G10.3)", {i + 1, ws.fDat[i]});
        if (ws.wRho[i] > 0) {
            const double pct = 100.0 * (rhoP[i] - ws.rhoDat[i]) / ws.rhoDat[i];
            // The weight is one over the deviation of ln rho, so a norm of 1 is a misfit of one
            // error bar.
            const double norm = std::fabs(std::log(rhoP[i]) - std::log(ws.rhoDat[i])) * ws.wRho[i];
            line += fmt("(2G11.4,F8.1,F6.1)", {ws.rhoDat[i], rhoP[i], pct, norm});
        } else {
            // 36 blanks match the width of 2G11.4, F8.1 and F6.1, which keeps the phase columns
            // aligned.
            line += std::string(36, ' ');
        }
        if (ws.wPhi[i] > 0) {
            const double dp = (phiP[i] - ws.phiDat[i]) * 0.0609;
            const double norm = std::fabs(phiP[i] - ws.phiDat[i]) * ws.wPhi[i];
            line += fmt("(2F8.2,F8.1,F6.1)", {ws.phiDat[i] * 57.2958, phiP[i] * 57.2958, dp, norm});
        } else {
            // The predicted phase is shown even where the datum has no weight; the 8 blanks stand
            // in the data column.
            line += std::string(8, ' ') + fmt("(F8.2)", {phiP[i] * 57.2958});
        }
        logtext_file(line);
    }
    logtext_file("");
    logtext_file(" - norm: missfit divided by data error (as modified by downweights)");
    logtext_file("-%dR/R: (ARobs missfit)/ARobs in %");
    logtext_file("-dP(scaled): (phase missfit) * 3.491*pi/180 to give it same scale as %dR/R");
    logtext_file("");
}

}  // namespace

void report(const DPlusWorkspace& ws) {
    if (ws.iVerbose > 0) logtext_file(" ln A: " + free_format(ws.mu[0]));
    if (ws.iVerbose > 1) log_transitions(ws);
    if (ws.iVerbose > 3) {
        // Without a diagnostics stream just the system table is left out; the data table still
        // goes to the log.
        if (ws.diagnostics) write_system_misfits(ws, *ws.diagnostics);
        log_data_misfits(ws);
    }
}

}  // namespace kestrel
