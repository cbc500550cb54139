/*
 * Pins down the byte layout of one index record by writing it, reading it back and feeding it raw
 * bytes. A record is 144 bytes: the name at 0, three 32-bit integers from 100 on and the reference
 * at 112.
 */
#include "database/IndexRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IndexRecordTest, WritesTheFixedLayoutAndReadsItBack) {
    IndexRecord r;
    r.m_strName = "Quartz";
    r.m_nOffset = 0x01020304;
    r.m_bAccepted = 1;
    r.m_bSynonym = 0;
    r.m_strRef = "minerals.dat";
    const std::string bytes = r.ToBytes();
    ASSERT_EQ(bytes.size(), IndexRecord::kSize);
    EXPECT_EQ(bytes.substr(0, 7), std::string("Quartz\0", 7));
    // The lowest byte comes first, so 0x01020304 is stored as 04 03 02 01.
    EXPECT_EQ(bytes.substr(100, 4), "\x04\x03\x02\x01");
    // The length is given because a plain literal would end at its first NUL.
    EXPECT_EQ(bytes.substr(104, 4), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(bytes.substr(112, 13), std::string("minerals.dat\0", 13));

    const IndexRecord back = IndexRecord::FromBytes(bytes.data());
    EXPECT_EQ(back.m_strName, "Quartz");
    EXPECT_EQ(back.m_nOffset, 0x01020304);
    EXPECT_EQ(back.m_bAccepted, 1);
    EXPECT_EQ(back.m_bSynonym, 0);
    EXPECT_EQ(back.m_strRef, "minerals.dat");
}

TEST(IndexRecordTest, FieldsWithoutNulEndAtTheFieldAndIntegersAreSigned) {
    // Filling with 'x' leaves no NUL anywhere, so reading must stop at the field widths, 100 and
    // 32.
    std::string bytes(IndexRecord::kSize, 'x');
    bytes.replace(100, 4, "\xFF\xFF\xFF\xFF");
    // The bytes 00 00 00 80 read lowest first are 0x80000000, which as a signed number is
    // INT32_MIN.
    bytes.replace(104, 4, std::string("\0\0\0\x80", 4));
    const IndexRecord r = IndexRecord::FromBytes(bytes.data());
    EXPECT_EQ(r.m_strName, std::string(100, 'x'));
    EXPECT_EQ(r.m_strRef, std::string(32, 'x'));
    EXPECT_EQ(r.m_nOffset, -1);
    EXPECT_EQ(r.m_bAccepted, INT32_MIN);
}

TEST(IndexRecordTest, OverlongTextIsCutSoEveryFieldKeepsItsNul) {
    IndexRecord r;
    r.m_strName = std::string(150, 'n');
    r.m_strRef = std::string(40, 'r');
    const std::string bytes = r.ToBytes();
    ASSERT_EQ(bytes.size(), IndexRecord::kSize);
    const IndexRecord back = IndexRecord::FromBytes(bytes.data());
    EXPECT_EQ(back.m_strName, std::string(IndexRecord::kMaxNameLength, 'n'));
    EXPECT_EQ(back.m_strRef, std::string(IndexRecord::kMaxRefLength, 'r'));
}

} // namespace
