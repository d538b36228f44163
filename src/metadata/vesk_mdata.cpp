/*
 * Reads the lines of the Vesk group into a VeskMDRecord, testing the keyword against each known
 * name in turn. Connection texts are stored first and then taken apart by read_connection, which
 * finds box and channel numbers behind the "-b" and "+b" tags. Every field has a level slot that
 * must accept the line before anything is written.
 */
#include "metadata/vesk_mdata.h"

#include <algorithm>

#include "foundation/str_helpers.h"

namespace kestrel {

namespace {

using R = VeskMDRecord;

constexpr std::string_view Line1 = "Vesk_MD_Read.WARNING:";
constexpr std::string_view Tags[] = {"-b", "+b"};

// The box number follows the tag up to the next ":"; the channel number is
// the one or two characters three places after that ":" (-b1:tx2). A part
// whose tag is missing gives 0 for both; without a ":" the box runs to the
// next blank and the channel is 0.
int read_connection(const MetadataLine& ln, std::string_view text, std::string_view channel_word, R::Parts& box,
                    R::Parts& channel) {
    // The search runs on a lowered copy, so tags match in either case; the positions found there
    // are then used on the original text.
    const std::string lower = str_downcase(text);
    const std::size_t end = str_rtrim(text).size();
    int status = 0;
    for (int k = 0; k < 2; ++k) {
        const std::string tag(Tags[k]);
        const std::size_t at = lower.find(tag);
        std::string_view box_text;
        std::string_view channel_text;
        if (at != std::string::npos) {
            const std::size_t p1 = at + tag.size();
            const std::size_t colon = lower.find(':', p1);
            const std::size_t box_end = colon != std::string::npos ? colon : std::min(lower.find(' ', p1), end);
            // Traced for "-b1:tx2": the tag is at 0, p1 is 2 and the colon is at 3, so the box
            // text is "1"; the channel starts at 3 + 3 = 6 and reads "2".
            box_text = text.substr(p1, box_end - p1);
            if (colon != std::string::npos) {
                // The limit keeps a text that stops soon after the colon valid: for "-b1:" the
                // start falls back from 6 to 4 and the channel text is empty, where substr would
                // throw.
                const std::size_t c1 = std::min(colon + 3, end);
                channel_text = text.substr(c1, std::min(c1 + 2, end) - c1);
            }
        }
        md_convert(ln, box_text, tag + " box", KeyKind::I4, 0, 1, box[k]);
        // The box status is dropped, so the caller sees the status of the "+b" channel.
        status = md_convert(ln, channel_text, tag + std::string(channel_word), KeyKind::I4, 0, 1, channel[k]);
    }
    return status;
}

}  // namespace

void vesk_md_initialize(VeskMDRecord& rec, int mode) { md_reset(rec, mode); }

int Vesk_MD_Read(const MetadataLine& ln, int level, VeskMDRecord& rec) {
    const std::string_view kw = ln.sKeyword;
    if (keyword_is(kw, "MXTX")) {
        if (!take_level(rec.KeyLevel[R::LMxTx], level)) return 0;
        rec.MxTx = md_text(ln.fld(0), 32);
        return read_connection(ln, rec.MxTx, " TX", rec.MxTxBox, rec.MxTxChannel);
    }
    if (keyword_is(kw, "MXRX")) {
        if (!take_level(rec.KeyLevel[R::LMxRx], level)) return 0;
        // Connections past the sixteenth are ignored. A shorter line does not clear the later
        // entries, so nMxRx tells how many are current.
        rec.nMxRx = std::min(ln.nFld(), R::MaxRx);
        int status = 0;
        for (int i = 0; i < rec.nMxRx; ++i) {
            rec.MxRx[i] = md_text(ln.fld(i), 32);
            status = read_connection(ln, rec.MxRx[i], " RX", rec.MxRxBox[i], rec.MxRxChannel[i]);
        }
        return status;
    }
    // These keys differ only in slot and target string, so a table serves them. The keyword counts
    // as known, with status 0, even when its level is refused.
    const struct {
        std::string_view keyword;
        int slot;
        std::string R::*target;
    } texts[] = {{"MXSN", R::LMxSN, &R::MxSN}, {"MXVER", R::LMxVer, &R::MxVer}, {"VESKVER", R::LVeskVer, &R::VeskVer}};
    for (const auto& t : texts) {
        if (!keyword_is(kw, t.keyword)) continue;
        if (take_level(rec.KeyLevel[t.slot], level)) rec.*t.target = md_text(ln.fld(0), 8);
        return 0;
    }
    if (keyword_is(kw, "MXBAT")) {
        if (!take_level(rec.KeyLevel[R::LMxBat], level)) return 0;
        // The lower end is open: a battery voltage of exactly 0 is out of range, while 20 is still
        // accepted.
        constexpr Range Battery = with_lo_open(clamp(0, 20, "{k} = {v} <= 0 or > {hi} volts", "G12.4", "F0.2"));
        return read_value(ln, ln.fld(0), ln.key(), KeyKind::R4, 1.0, Battery, Line1, rec.nWarn, rec.MxBat);
    }
    return 3;
}

}  // namespace kestrel
