// The text layer of the sounding-file format: the file's bytes read once in
// blocks, and its lines handed out of them.
#include <algorithm>
#include <cstring>

#include "avgfile/avg_format.h"
#include "foundation/log_file.h"
#include "foundation/prm_data.h"

namespace kestrel {
namespace {

constexpr std::size_t BlockSize = std::size_t{1} << 20;

bool line_end_cr(const char* p, std::size_t i, std::size_t n, bool last_block) {
    return i + 1 < n ? p[i + 1] == '\n' : last_block;
}

// True when the block may hold a byte that the line reader would replace: a
// control character other than a line end or a tab (a CR counts unless a
// line end follows), or DEL. Written without branches, so that the usual
// clean block costs a vector pass.
bool may_hold_controls(const char* p, std::size_t n) {
    if (n == 0) return false;
    unsigned char bad = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto u = static_cast<unsigned char>(p[i]);
        const auto next = static_cast<unsigned char>(p[i + 1]);
        bad |= static_cast<unsigned char>(((u < 0x20) & (u != '\n') & (u != '\t') & (u != '\r')) | (u == 0x7F) |
                                          ((u == '\r') & (next != '\n')));
    }
    const auto u = static_cast<unsigned char>(p[n - 1]);
    return bad != 0 || (u < 0x20 && u != '\n' && u != '\t') || u == 0x7F;
}

// A byte that no line of a text file holds: a control character but a line
// end, a tab, a CR, a form feed or the end-of-file mark some editors write.
bool unreadable(unsigned char u) { return u < 0x20 && u != '\n' && u != '\t' && u != '\r' && u != '\f' && u != 0x1A; }

}  // namespace

AvgFileText::AvgFileText(std::istream& in) {
    std::size_t capacity = BlockSize;
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t have = 0;
    while (true) {
        in.read(bytes.get() + have, static_cast<std::streamsize>(capacity - have));
        have += static_cast<std::size_t>(in.gcount());
        if (in.bad()) {
            // The unfinished line and what the failed read still gave.
            failed_ = true;
            partial_.assign(bytes.get(), have);
            break;
        }
        if (!in) {
            if (have > 0) blocks_.push_back({std::move(bytes), have});
            break;
        }
        const char* begin = bytes.get();
        const char* end = begin + have;
        const auto last_nl = std::find(std::make_reverse_iterator(end), std::make_reverse_iterator(begin), '\n');
        if (last_nl.base() == begin) {
            // A line longer than the block: the block grows.
            auto grown = std::make_unique_for_overwrite<char[]>(2 * capacity);
            std::memcpy(grown.get(), begin, have);
            bytes = std::move(grown);
            capacity *= 2;
            continue;
        }
        const auto kept = static_cast<std::size_t>(last_nl.base() - begin);
        capacity = std::max(BlockSize, 2 * (have - kept));
        auto next = std::make_unique_for_overwrite<char[]>(capacity);
        std::memcpy(next.get(), begin + kept, have - kept);
        have -= kept;
        blocks_.push_back({std::move(bytes), kept});
        bytes = std::move(next);
    }
    replace_controls();
}

// Replaces the control characters as avg_getline does, after noting the
// first byte that no text line holds in a file with a NUL byte.
void AvgFileText::replace_controls() {
    bool nul = false;
    std::size_t unreadable_block = 0, unreadable_offset = 0;
    bool unreadable_seen = false;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        char* p = blocks_[b].bytes.get();
        const std::size_t n = blocks_[b].size;
        if (!may_hold_controls(p, n)) continue;
        const bool last_block = b + 1 == blocks_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const auto u = static_cast<unsigned char>(p[i]);
            if (!avg_replaced_control(u) || u == '\n') continue;
            if (u == '\r' && line_end_cr(p, i, n, last_block)) continue;  // the reader drops it
            if (u == 0) nul = true;
            if (!unreadable_seen && unreadable(u)) {
                unreadable_seen = true;
                unreadable_block = b;
                unreadable_offset = i;
            }
            if (first_control_line_ == 0) first_control_line_ = line_at(b, i);
            p[i] = ' ';
        }
    }
    if (nul) first_unreadable_line_ = line_at(unreadable_block, unreadable_offset);
}

int AvgFileText::line_at(std::size_t block, std::size_t offset) const {
    std::size_t ends = 0;
    for (std::size_t b = 0; b < block; ++b) {
        const char* p = blocks_[b].bytes.get();
        ends += static_cast<std::size_t>(std::count(p, p + blocks_[b].size, '\n'));
    }
    const char* p = blocks_[block].bytes.get();
    ends += static_cast<std::size_t>(std::count(p, p + offset, '\n'));
    return static_cast<int>(ends) + 1;
}

bool AvgLineReader::next(std::string_view& line) {
    while (true) {
        if (block_ >= text_.blocks_.size()) {
            at_end_ = true;
            return false;
        }
        const AvgFileText::Block& b = text_.blocks_[block_];
        if (pos_ < b.size) {
            const char* start = b.bytes.get() + pos_;
            const std::size_t left = b.size - pos_;
            if (const auto* nl = static_cast<const char*>(std::memchr(start, '\n', left))) {
                line = std::string_view(start, static_cast<std::size_t>(nl - start));
                pos_ += line.size() + 1;
            } else {
                // Only the last block ends without a line end.
                line = std::string_view(start, left);
                pos_ = b.size;
                unterminated_ = true;
            }
            break;
        }
        if (frees_passed_) owned_.blocks_[block_].bytes.reset();
        ++block_;
        pos_ = 0;
    }
    ++nline_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

void avg_report_read_failure(const AvgLineReader& lines, int nline) {
    auto& msg = MessageLines();
    msg[0] = "ERROR while reading file near line " + std::to_string(nline);
    msg[1] = std::string(lines.partial().substr(0, MessageLength));
    logerr(2, msg);
}

}  // namespace kestrel
