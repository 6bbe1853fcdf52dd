/*
 * Tests how danger labels and classification codes are formatted for printed documents.
 */
#include "core/dangerlabels.h"

#include <gtest/gtest.h>

using namespace core;

TEST(DangerLabelsTest, LabelsAndClassificationCodeAsTheDocumentsPrintThem)
{
    const struct {
        const char* labels;
        const char* cls;
        const char* code;
        const char* printedLabels;
        const char* printedCode;
    } cases[] = {
        {"3+6.1+8", "3", "FTC", "3(6.1;8)", "-----"},
        {"2.3+8", "2", "2TC", "2.3(8)", "-----"},
        {"3", "3", "F1", "3", "-----"},
        {"", "9", "M6", "-----", "-----"},
        {"1", "1", "1.1D", "-----", "1.1D"},
        {"1+6.1", "1", "1.2G", "-----", "1.2G\r\n(6.1)"},
        {"1+6.1+8", "1", "1.2L", "-----", "1.2L\r\n(6.1; 8)"},
    };
    // Outside class 1 the labels are printed with the extra labels in parentheses joined by ";",
    // and the code is dashes; an empty label list gives dashes. For class 1 it is the reverse: the
    // labels are dashes, and the code carries the extra labels in parentheses on a new line,
    // joined by "; ".
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDangerLabels(c.labels, c.cls), QString::fromUtf8(c.printedLabels)) << c.labels;
        EXPECT_EQ(FormatClassificationCode(c.labels, c.cls, c.code), QString::fromUtf8(c.printedCode)) << c.labels;
    }
}
