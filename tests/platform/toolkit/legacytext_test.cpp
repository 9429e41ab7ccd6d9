/*
 * Checks the two conversions to UTF-8 with named table cases. gb18030ToUtf8 converts a whole byte
 * string and turns each undecodable byte, or a sequence cut off at the end, into U+FFFD.
 * textFileToUtf8 keeps UTF-8 text byte for byte, drops leading byte order marks and converts
 * GB18030 lines without touching the UTF-8 ones beside them. One line that happens to be valid
 * UTF-8 among GBK lines is still read as GBK, unless a byte order mark says the file is UTF-8.
 */
#include "platform/toolkit/legacytext.h"

#include <gtest/gtest.h>

namespace {

TEST(LegacyText, Gb18030ToUtf8)
{
    const struct {
        const char *name;
        QByteArray gb18030;
        QByteArray utf8;
    } cases[] = {
        {"empty", "", ""},
        {"ASCII", "Rows=5\r\n", "Rows=5\r\n"},
        {"GBK", "\xD7\xD6\xCC\xE5", "字体"},
        {"four-byte sequence", "\x81\x30\x81\x30", "\xC2\x80"},
        // Codes that ICU maps to the private use area: vertical punctuation and a CJK character.
        {"standard characters", "\xA6\xD9\xA6\xF3\xFE\x51", "\xEF\xB8\x90\xEF\xB8\x99\xF0\xA0\x82\x87"},
        {"invalid bytes", "a\xFF\x80z", "a\xEF\xBF\xBD\xEF\xBF\xBDz"},
        {"a sequence cut at the end", "a\xD7", "a\xEF\xBF\xBD"},
    };
    // In the "invalid bytes" case each bad byte gets its own replacement, so the 4 input bytes
    // become 8: "a", two 3-byte U+FFFD, then "z".
    for (const auto &test : cases)
        EXPECT_EQ(gb18030ToUtf8(test.gb18030), test.utf8) << test.name;
}

TEST(LegacyText, TextFileToUtf8)
{
    const struct {
        const char *name;
        QByteArray file;
        QByteArray utf8;
    } cases[] = {
        {"empty", "", ""},
        {"UTF-8 kept byte for byte", "[0]\r\n0=晴天\r1=x\n", "[0]\r\n0=晴天\r1=x\n"},
        {"byte order marks dropped", "\xEF\xBB\xBF\xEF\xBB\xBF[0]\n", "[0]\n"},
        {"GB18030 file", "[0]\r\n0=\xB8\xE8\xB4\xCA\r\n", "[0]\r\n0=歌词\r\n"},
        {"lines that are not UTF-8 garble no other", "0=晴天\r\n1=\xD6\xDC\xBD\xDC\xC2\xD7\r\n2=天\n3=\xFF",
         "0=晴天\r\n1=周杰伦\r\n2=天\n3=\xEF\xBF\xBD"},
        {"characters cut short at a line's end", "0=晴天\n1=\xB8\r\n2=天\n3=\x81\x30",
         "0=晴天\n1=\xEF\xBF\xBD\r\n2=天\n3=\xEF\xBF\xBD"
         "0"},
        // 山水 in GBK is valid UTF-8: one line like it is no sign of UTF-8 among GBK lines.
        {"GBK line that is UTF-8 by chance", "0=\xC9\xBD\xCB\xAE\n1=\xB8\xE8\n2=\xB4\xCA\n",
         "0=山水\n1=歌\n2=词\n"},
        {"a byte order mark says UTF-8",
         "\xEF\xBB\xBF"
         "0=\xC9\xBD\xCB\xAE\n1=\xB8\xE8\n2=\xB4\xCA\n",
         "0=\xC9\xBD\xCB\xAE\n1=歌\n2=词\n"},
    };
    // In "characters cut short", the lone lead byte before "\r\n" becomes one U+FFFD and the line
    // break survives. The trailing "\x81\x30" becomes U+FFFD followed by a literal "0", so only
    // the first byte is replaced.
    for (const auto &test : cases)
        EXPECT_EQ(textFileToUtf8(test.file), test.utf8) << test.name;
}

TEST(LegacyText, LongTextConvertsWhole)
{
    // 50,000 repetitions give a 200,000-byte input, so the equality fails if any part of a long
    // input is lost or split mid-character.
    const QByteArray gbk = QByteArray("\xB8\xE8\xB4\xCA").repeated(50'000); // 歌词
    EXPECT_EQ(gb18030ToUtf8(gbk), QByteArray("歌词").repeated(50'000));
}

} // namespace
