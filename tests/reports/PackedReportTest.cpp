/*
 * Packs sample texts with PackedReport and checks that they come back byte for byte with the right
 * size, and that a repetitive report shrinks to under a quarter of its length.
 */
#include <gtest/gtest.h>

#include "reports/PackedReport.h"

#include <random>
#include <string>

namespace {

std::string RepeatedReport() {
    std::string text = "{\\rtf1\\ansi\\deff0";
    for (int i = 0; i < 20000; ++i) {
        text += "\\par\\b\\fs26 Mine " + std::to_string(i) + ", Caf\xE9 County\n\\par\\b0 Quartz";
    }
    return text + "}";
}

std::string NoiseWithNuls() {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string text(70000, '\0');
    // Only the first of each three bytes is random; the other two stay NUL, so a text cut at its
    // first NUL would fail the round trip.
    for (size_t i = 0; i < text.size(); i += 3) {
        text[i] = static_cast<char>(random());
    }
    return text;
}

TEST(PackedReportTest, UnpacksToTheSameBytes) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"a long report", RepeatedReport()},
        {"bytes that hardly pack, NULs among them", NoiseWithNuls()},
    };
    for (const auto& c : cases) {
        const PackedReport packed(c.text);
        EXPECT_EQ(packed.Empty(), c.text.empty()) << c.name;
        EXPECT_EQ(packed.Size(), c.text.size()) << c.name;
        EXPECT_EQ(packed.Unpack(), c.text) << c.name;
    }
}

TEST(PackedReportTest, ALongReportIsHeldInAFractionOfItsSize) {
    const std::string text = RepeatedReport();
    EXPECT_LT(PackedReport(text).PackedSize(), text.size() / 4);
}

} // namespace
