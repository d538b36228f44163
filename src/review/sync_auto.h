// The automatic time-offset synchronization: a timing error dt between
// transmitter and receiver adds 2 pi f dt to the phase of every field, so
// the difference between the measured phase of B and the phase a smooth,
// minimum-phase field would have (from the slope of log |B|) estimates it.
// Phases in mrad, frequencies in Hz, offsets in ms.
#pragma once

#include <span>

#include "review/sync_sections.h"
#include "survey/mtd_data.h"

namespace kestrel {

// Wraps a phase into -pi .. pi.
float phase_wrap(float p);
// The phase the fraction c of the way from `from` to `to` along the shorter
// arc between them, wrapped: a weighted mean of two angles means something
// only when they lie within half a turn of each other.
float phase_blend(float from, float to, float c);

// The phase of a minimum-phase field from its magnitudes: out1 from the
// local slope of ln|B| against ln(2 pi f) (pi/2 per unit), out2 from the
// Bode integral over a spline of those slopes. Status 1 (out2 = out1) with
// fewer than 6 usable points, out1 too missing with fewer than 2.
int bmag_to_bphz(int n, std::span<const float> f, std::span<const float> bmag, std::span<const float> pcterr,
                 std::span<const float> w, std::span<float> out1, std::span<float> out2);
// Leave-one-out residuals of a smooth interpolation of y(x).
void ya_error(int n, std::span<const float> x, std::span<const float> y, std::span<float> residual, float& largest);
// The time offset (ms) that best turns the predicted phases into the
// measured ones, each point moved by whole periods towards the running mean.
void bphz_to_msecoffset(int n, std::span<const float> f, std::span<const float> measured,
                        std::span<const float> predicted, std::span<const float> perr, std::span<const float> w,
                        float& offset, float& spread);

// The offset of every station of the section on show and its predicted B
// phases.
void sync_avg_timeoffset(const Survey& sv, SyncData& d);
// Auto Sync: the B phase target of every point, the time-corrected measured
// phase at the lowest frequency fading into the predicted one; the shown
// phases follow. The curves are not changed.
void sync_auto_phase(const Survey& sv, SyncData& d);
void sync_fzb2_to_fzp(const Survey& sv, SyncData& d);
// The older Auto Sync: every point's phases turned by its station's whole
// time offset, without the predicted phase or the taper. A station without
// an offset keeps its phases.
void sync_auto_timeoffset00(const Survey& sv, SyncData& d);
void sync_timeoffset_to_fzp00(const Survey& sv, SyncData& d);
// Save Data: the change of B phase of every point into every curve of its
// station, with E following so that the impedance phase stays.
void sync_update_hmtd(Survey& sv, SyncData& d);

}  // namespace kestrel
