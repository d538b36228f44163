// A fixture that feeds metadata lines to a fresh set of records, with the
// scripted kit answering the "ERROR" boxes that warnings show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/str_fields.h"
#include "kit/kit.h"
#include "metadata/mdp_data.h"
#include "support/kit_fixture.h"

namespace kestrel::testing {

class MetadataTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        mdp_initialize(md);
    }

    // One line of the given source level; every box it shows must have been
    // answered beforehand.
    int line(std::string_view text, int level = LevelAvg) { return mdp_from_mde(md, ++nline, text, level); }
    // A line that shows `boxes` "ERROR" boxes, each answered OK.
    int line_boxed(std::string_view text, int boxes = 1, int level = LevelAvg) {
        for (int i = 0; i < boxes; ++i) ui().answer(kit::AnswerOK);
        const std::size_t before = ui().boxes().size();
        const int status = line(text, level);
        EXPECT_EQ(ui().boxes().size() - before, static_cast<std::size_t>(boxes)) << text;
        EXPECT_EQ(ui().pending_inputs(), 0u) << text;
        return status;
    }
    std::size_t boxes() { return ui().boxes().size(); }

    // A metadata line for calling a group reader directly.
    struct Direct {
        std::vector<std::string> fields;
        std::string key;
        std::string keyword;
        std::string text;
    };
    MetadataLine direct(Direct& d, std::string key, std::string keyword, std::string value) {
        d.key = std::move(key);
        d.keyword = std::move(keyword);
        d.text = "$" + d.key + "=" + value;
        int n = 0;
        str_to_fld(value, ",;", 128, n, d.fields, 128);
        d.fields.resize(static_cast<std::size_t>(n));
        return MetadataLine{++nline, d.text, d.key, d.keyword, d.fields, md.EnumAnswers};
    }

    MetadataRecords md;
    int nline = 0;
};

// A numeric key read through the parser: the value stored and how many
// "ERROR" boxes the line showed (one a warning).
struct NumCase {
    const char* line;
    double (*get)(const MetadataRecords&);
    double expect;
    int boxes;
};

}  // namespace kestrel::testing
