/*
 * Tests INI reading and writing through readIniValue and writeIniValue, which each handle one
 * value per call, and through IniFile, which loads a file, reads and sets values and writes them
 * all in one save. Each test gets a fresh temporary directory, and the fixture writes and reads
 * the file as raw bytes so expected contents can be compared exactly. The cases cover names in any
 * case, mixed line ends, byte order marks, GBK text, NUL bytes, names that would not read back, an
 * 8 MiB size cap, the memory a load asks for, and AtomicFile saves that leave FIFOs, failed
 * renames and symbolic links as they were.
 */
#include "platform/toolkit/inifile.h"
#include "platform/toolkit/atomicfile.h"
#include "platform/toolkit/inivalue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A literal that may hold NUL bytes, without its terminating one.
template <qsizetype N> QByteArray bytes(const char (&text)[N])
{
    // N counts the terminating NUL. bytes("a\0b") therefore has size 3, where QByteArray("a\0b")
    // would stop at the first NUL and hold 1.
    return QByteArray(text, N - 1);
}

// Lets the process map at most `bytes` more than it has mapped now.
void limitAddressSpaceGrowth(rlim_t bytes)
{
    // The first number in statm is the process's current size in pages.
    unsigned long pages = 0;
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    ASSERT_NE(statm, nullptr);
    ASSERT_EQ(std::fscanf(statm, "%lu", &pages), 1);
    std::fclose(statm);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &limit), 0);
    // The soft limit becomes the current size plus bytes, so a limit of 4 MiB lets the process map
    // 4 MiB more than it has mapped now.
    limit.rlim_cur = pages * rlim_t(::sysconf(_SC_PAGESIZE)) + bytes;
    // Only the soft limit changes; the hard limit read back is passed on as it was.
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &limit), 0);
}

class IniFileTest : public testing::Test {
protected:
    // Every test and every case uses this one file name inside its own temporary directory.
    QString path() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

    void writeRaw(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray readRaw() const
    {
        QFile file(path());
        // A missing or unreadable file reads as empty, just like an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList directoryEntries() const
    {
        // Hidden entries are listed too, so a leftover file whose name starts with a dot would
        // show up.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
};

struct ReadCase {
    const char *name;
    std::optional<QByteArray> file; // nullopt: no file at all
    QByteArray section;
    QByteArray key;
    QByteArray expected;
};

TEST_F(IniFileTest, ReadsValues)
{
    const QByteArray gbkFile = "[GECI]\r\n\xD7\xD6\xCC\xE5=\xB8\xE8\xB4\xCA\r\n"; // 字体=歌词 in GBK
    // Traced: "[GECI" without its ] still opens GECI. a and A are the same name, so the first, 1,
    // wins. ";y" is a comment line, so the key ";y" is not found.
    const ReadCase cases[] = {
        {"missing file", std::nullopt, "GECI", "a", ""},
        {"missing key", "[GECI]\na=1\n", "GECI", "b", ""},
        {"missing section", "[GECI]\na=1\n", "Rect", "a", ""},
        {"names in any case", "[GECI]\nRows=12\n", "geci", "ROWS", "12"},
        {"CRLF lines", "[Rect]\r\nRows=3\r\nCols=8\r\n", "Rect", "Rows", "3"},
        {"spaces around the equals sign", "[Rect]\nRows = 3 \n", "Rect", "Rows", "3"},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF[GECI]\n字体=歌词\n", "GECI", "字体", "歌词"},
        {"GBK file", gbkFile, "GECI", "字体", "歌词"},
        {"a second key of the GBK file", gbkFile + "Rows=5\r\n", "GECI", "rows", "5"},
        {"first of two equal keys", "[GECI]\na=1\nA=2\n", "GECI", "a", "1"},
        {"key in a second block of the section", "[GECI]\na=1\n[X]\n[geci]\nb=2\n", "GECI", "b", "2"},
        {"header without its ]", "[GECI\nk=12\n", "GECI", "k", "12"},
        {"lines after a NUL byte", bytes("[GECI]\nk=1\n\0\n[X]\ny=2\n"), "X", "y", "2"},
        {"NUL bytes before a header", bytes("\0\0[X]\ny=2\n"), "X", "y", "2"},
        {"NUL bytes after a value", bytes("[X]\ny=2\0\0\n"), "X", "y", "2"},
        {"lone CR lines", "[X]\ry=2\r", "X", "y", "2"},
        {"byte order mark inside joined files", "[X]\nk=1\n\xEF\xBB\xBF[GECI]\ny=2\n", "GECI", "y", "2"},
        {"comment is no key", "[X]\n;y=2\n", "X", ";y", ""},
        {"UTF-8 key beside a line that is not UTF-8", "[GECI]\n字体型号=2\n[0]\n0=晴天\nx=\xFF\n", "GECI",
         "字体型号", "2"},
        {"GBK value in a UTF-8 file", "[0]\n0=晴天\n1=\xD6\xDC\xBD\xDC\xC2\xD7\n", "0", "1", "周杰伦"},
        {"header after a byte order mark beside a GBK value",
         "\xEF\xBB\xBF[GECI]\r\nfont=2\r\nnote=\xB8\xE8\r\n", "GECI", "font", "2"},
    };
    for (const ReadCase &test : cases) {
        SCOPED_TRACE(test.name);
        // The file is removed first, so a case with no file does not find the one the previous
        // case wrote.
        QFile::remove(path());
        if (test.file)
            writeRaw(*test.file);
        EXPECT_EQ(readIniValue(path(), test.section, test.key), test.expected);
        // The one-shot function and a loaded IniFile must give the same value for every case.
        EXPECT_EQ(IniFile(path()).value(test.section, test.key), test.expected);
    }
}

struct WriteCase {
    const char *name;
    std::optional<QByteArray> file;
    QByteArray section;
    QByteArray key;
    QByteArray value;
    QByteArray expected;
};

TEST_F(IniFileTest, WritesValues)
{
    // Traced: the new key Cols goes right after Rows=1, ahead of the comment and the blank line.
    // In "x\r\n[Rect]\nRows=99", the \r and the \n each become a space, so the value stays on one
    // line as "x  [Rect] Rows=99". Blanks around a value are trimmed.
    const WriteCase cases[] = {
        {"new file", std::nullopt, "GECI", "字体大小", "3", "[GECI]\n字体大小=3\n"},
        {"update keeps the line's place and spelling", "[Rect]\nRows=1\nCols=8\n", "RECT", "rows", "2",
         "[Rect]\nRows=2\nCols=8\n"},
        {"new key after the last key of its section", "[Rect]\nRows=1\n; rows\n\n[Cols]\nWidth0=90\n", "Rect",
         "Cols", "8", "[Rect]\nRows=1\nCols=8\n; rows\n\n[Cols]\nWidth0=90\n"},
        {"new section at the end of the file", "[Rect]\nRows=1\n", "0", "0", "Song",
         "[Rect]\nRows=1\n\n[0]\n0=Song\n"},
        {"no second blank line before a new section", "[Rect]\nRows=1\n; end\n\n", "0", "0", "Song",
         "[Rect]\nRows=1\n; end\n\n[0]\n0=Song\n"},
        {"key before the first section", "[Rect]\nRows=1\n", "", "top", "1", "top=1\n[Rect]\nRows=1\n"},
        {"CRLF file written with LF", "[Rect]\r\nRows=1\r\n", "Rect", "Cols", "8",
         "[Rect]\nRows=1\nCols=8\n"},
        {"byte order marks dropped", "\xEF\xBB\xBF\xEF\xBB\xBF[GECI]\na=1\n", "GECI", "a", "2",
         "[GECI]\na=2\n"},
        {"GBK file saved as UTF-8", "[GECI]\r\n\xD7\xD6\xCC\xE5=\xB8\xE8\xB4\xCA\r\n", "GECI", "b", "真",
         "[GECI]\n字体=歌词\nb=真\n"},
        {"line breaks in a value cannot add lines", std::nullopt, "0", "0", "x\r\n[Rect]\nRows=99",
         "[0]\n0=x  [Rect] Rows=99\n"},
        {"invalid UTF-8 in a value keeps the file UTF-8", "[0]\n0=歌词\n", "0", "1", "a\xFF",
         "[0]\n0=歌词\n1=a\xEF\xBF\xBD\n"},
        {"blanks around a value are not kept", std::nullopt, "0", "0", " \tSong \t", "[0]\n0=Song\n"},
        {"every other line kept", "; look\n[GECI]\nk=1\ngarbage\n=x\nK=2\n[GECI]\nk=3\n# end", "GECI", "k",
         "4", "; look\n[GECI]\nk=4\ngarbage\n=x\nK=2\n[GECI]\nk=3\n# end\n"},
        {"a NUL byte eats no line", bytes("[GECI]\nk=1\n\0\n[X]\ny=2\n"), "GECI", "k", "3",
         bytes("[GECI]\nk=3\n\0\n[X]\ny=2\n")},
        {"header without its ] is kept as it is", "[GECI\nk=12", "GECI", "k", "12", "[GECI\nk=12\n"},
        {"a GBK line saved as UTF-8 beside the UTF-8 ones", "[0]\r\n0=晴天\r\n1=\xD6\xDC\xBD\xDC\xC2\xD7\r\n",
         "0", "2", "x", "[0]\n0=晴天\n1=周杰伦\n2=x\n"},
        {"byte order mark and a GBK value", "\xEF\xBB\xBF[GECI]\r\nfont=2\r\nnote=\xB8\xE8\r\n", "GECI",
         "font", "3", "[GECI]\nfont=3\nnote=歌\n"},
    };
    for (const WriteCase &test : cases) {
        SCOPED_TRACE(test.name);
        QFile::remove(path());
        if (test.file)
            writeRaw(*test.file);
        EXPECT_TRUE(writeIniValue(path(), test.section, test.key, test.value));
        // The file must then hold exactly these bytes, always ending with a line break, even when
        // the input's last line had none.
        EXPECT_EQ(readRaw(), test.expected);
    }
}

TEST_F(IniFileTest, ManyValuesInOneSave)
{
    IniFile file(path());
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 8; ++column)
            ASSERT_TRUE(file.setValue(QByteArray::number(row), QByteArray::number(column),
                                      "cell " + QByteArray::number(row * 10 + column)));
    ASSERT_TRUE(file.save());

    const IniFile reloaded(path());
    EXPECT_EQ(reloaded.value("2", "7"), "cell 27");
    // Three sections of a header plus 8 keys make 27 lines, and two blank lines between them make
    // 29 line breaks.
    EXPECT_EQ(readRaw().count('\n'), 3 * 9 + 2); // a header and 8 keys per section, blank lines between
}

TEST_F(IniFileTest, RefusesNamesThatWouldNotReadBack)
{
    // Each pair would read back as something else or not at all: an empty key, =, line breaks,
    // comment or header marks at the start, ] in a section, blanks at either end, bytes that are
    // not UTF-8, NUL bytes, or a leading byte order mark.
    const std::pair<QByteArray, QByteArray> names[] = {
        {"GECI", ""},       {"GECI", "a=b"},    {"GECI", "a\nb"},  {"GECI", ";a"},
        {"GECI", "#a"},     {"GECI", "[a"},     {"a]b", "k"},      {"a\r\nb", "k"},
        {"GECI", " k"},     {"GECI", "k\t"},    {"GECI", "  "},    {"GECI", " ;x"},
        {"GECI", "\t[x]"},  {" GECI", "k"},     {"GECI ", "k"},    {"GECI", "\xFF"},
        {"\xD7\xD6", "k"}, {"GECI", bytes("a\0b")}, {bytes("G\0"), "k"}, {"GECI", "\xEF\xBB\xBFk"},
    };
    for (const auto &[section, key] : names) {
        SCOPED_TRACE((section + " / " + key).constData());
        EXPECT_FALSE(writeIniValue(path(), section, key, "1"));
    }
    // The value is refused whole rather than stored as "1".
    EXPECT_FALSE(writeIniValue(path(), "GECI", "k", bytes("1\0002"))); // not cut at the NUL
    // No refused write created the file.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, AcceptedNamesReadBack)
{
    // Inner blanks, a trailing ; or ], a section starting with [, CJK names and the empty section
    // are all taken.
    const std::pair<QByteArray, QByteArray> names[] = {
        {"GECI", "a b"}, {"a b", "k"},        {"GECI", "k;"}, {"GECI", "k]"},
        {"[GECI", "k"},  {"歌词", "字体"}, {"", "k"},
    };
    IniFile file(path());
    for (const auto &[section, key] : names)
        ASSERT_TRUE(file.setValue(section, key, section + "/" + key)) << (section + "/" + key).constData();
    ASSERT_TRUE(file.save());
    const IniFile reloaded(path());
    for (const auto &[section, key] : names)
        EXPECT_EQ(reloaded.value(section, key), section + "/" + key);
}

// A value is what a reader of C strings sees, so that what one reads can always be written elsewhere; the
// line it came from is saved as it was.
TEST_F(IniFileTest, ValueEndsAtItsFirstNulByte)
{
    writeRaw(bytes("[0]\n0=Song A\n[1]\n0=Song\0B\n"));
    IniFile file(path());
    const QByteArray moved = file.value("1", "0");
    EXPECT_EQ(moved, "Song");
    // "Song", read from section 1, is written into section 0 in place of "Song A".
    ASSERT_TRUE(file.setValue("0", "0", moved));
    ASSERT_TRUE(file.save());
    // Section 0 now holds "Song", while section 1's line still holds its NUL and the B after it.
    EXPECT_EQ(readRaw(), bytes("[0]\n0=Song\n[1]\n0=Song\0B\n"));
}

TEST_F(IniFileTest, RepeatedSavesDoNotGrowTheFile)
{
    // The first file has a header without its ]. The second has a key before any section, a line
    // of NUL bytes and CRLF line ends.
    for (const QByteArray &file : {QByteArray("[GECI\nk=12\n"), bytes("k=1\n\0\0\n[GECI]\r\nk=1\r\n")}) {
        writeRaw(file);
        // The first save may reshape the file. Later saves of the same value must write the same
        // bytes.
        ASSERT_TRUE(writeIniValue(path(), "GECI", "k", "12"));
        const QByteArray once = readRaw();
        for (int save = 0; save < 3; ++save)
            ASSERT_TRUE(writeIniValue(path(), "GECI", "k", "12"));
        EXPECT_EQ(readRaw(), once);
        EXPECT_EQ(readIniValue(path(), "GECI", "k"), "12");
    }
}

TEST_F(IniFileTest, SaveMakesTheDirectory)
{
    const QString nested = m_dir.filePath(QStringLiteral("a/b/settings.ini"));
    // Neither a nor b exists yet; the save must make both directories.
    EXPECT_TRUE(writeIniValue(nested, "GECI", "a", "1"));
    EXPECT_EQ(readIniValue(nested, "GECI", "a"), "1");
}

TEST_F(IniFileTest, SaveFailsWhenTheDirectoryCannotBeMade)
{
    // path() is now a regular file, so no directory can be made under it.
    writeRaw("not a directory");
    EXPECT_FALSE(writeIniValue(path() + QStringLiteral("/settings.ini"), "GECI", "a", "1"));
}

TEST_F(IniFileTest, SaveInterruptedBeforeRenameLeavesTheOldFile)
{
    writeRaw("[GECI]\na=old\n");
    // Passed to AtomicFile::write as its rename step, it fails with EIO every time.
    const auto failingRename = [](const char *, const char *) {
        errno = EIO;
        return -1;
    };
    EXPECT_FALSE(AtomicFile::write(path(), "[GECI]\na=new\n", failingRename));
    EXPECT_EQ(readRaw(), "[GECI]\na=old\n");
    // Only settings.ini is left, so the temporary file written before the rename was removed.
    EXPECT_EQ(directoryEntries(), QStringList{QStringLiteral("settings.ini")});
}

TEST_F(IniFileTest, FileTooLargeToLoadIsNeverOverwritten)
{
    writeRaw("[GECI]\na=1\n");
    // One byte over 8 MiB.
    const qint64 size = 8 * 1024 * 1024 + 1;
    ASSERT_TRUE(QFile::resize(path(), size)); // sparse: costs no disk
    EXPECT_FALSE(writeIniValue(path(), "GECI", "a", "2"));
    // The size is unchanged, so the file was neither rewritten nor cut short.
    EXPECT_EQ(QFileInfo(path()).size(), size);
}

// What one save writes, the next load reads: a text larger than a load accepts is not saved at all.
TEST_F(IniFileTest, SavesNoFileTooLargeToLoad)
{
    const qsizetype cap = 8 * 1024 * 1024;
    // The frame is 10 bytes, so a value of size - 10 bytes makes the saved file exactly size
    // bytes.
    const QByteArray frame = "[GECI]\na=\n"; // the file around the value
    for (const qsizetype size : {cap, cap + 1}) {
        SCOPED_TRACE(size);
        writeRaw("[GECI]\na=old\n");
        IniFile file(path());
        ASSERT_TRUE(file.setValue("GECI", "a", QByteArray(size - frame.size(), 'x')));
        EXPECT_EQ(file.save(), size == cap);
        // At the cap the save succeeds and the value reads back in full. One byte over, the save
        // fails and the file still holds "old", 3 bytes.
        EXPECT_EQ(readIniValue(path(), "GECI", "a").size(), size == cap ? size - frame.size() : 3);
    }
}

// A load asks for the memory the file needs: reading up to the cap would ask for its 8 MiB every time,
// whatever the file's size.
TEST_F(IniFileTest, LoadAsksForNoMoreMemoryThanTheFileNeeds)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator maps memory in its own way";
#endif
    writeRaw("[GECI]\na=1\n");
    // EXPECT_EXIT runs this in a child process, so the limit affects only the child. _Exit ends it
    // without running destructors, and the exit code carries the result.
    const auto loadWithLittleMemory = [this] {
        limitAddressSpaceGrowth(4 * 1024 * 1024);
        std::_Exit(IniFile(path()).value("GECI", "a") == "1" ? EXIT_SUCCESS : EXIT_FAILURE);
    };
    EXPECT_EXIT(loadWithLittleMemory(), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

TEST_F(IniFileTest, FifoIsNeitherWaitedForNorReplaced)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    EXPECT_EQ(readIniValue(path(), "GECI", "a"), ""); // opening it would block until a writer came
    // The write is refused rather than blocking on the FIFO or replacing it.
    EXPECT_FALSE(writeIniValue(path(), "GECI", "a", "2"));
    // The FIFO is still there, not turned into a regular file.
    EXPECT_FALSE(QFileInfo(path()).isFile());
}

TEST_F(IniFileTest, SaveThroughASymbolicLinkKeepsTheLink)
{
    QTemporaryDir dotfiles;
    const QString target = dotfiles.filePath(QStringLiteral("gcsz.ini"));
    const QString link = m_dir.filePath(QStringLiteral("chain"));
    // The link is relative and points to chain, which sits in the same directory.
    ASSERT_TRUE(QFile::link(target, link)); // dangling: the first save makes the target
    ASSERT_TRUE(QFile::link(QStringLiteral("chain"), path())); // relative, and a link to a link

    ASSERT_TRUE(writeIniValue(path(), "GECI", "a", "1"));
    ASSERT_TRUE(writeIniValue(path(), "GECI", "b", "2"));

    // After two saves, both links are still links and the target holds both keys.
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readRaw(), "[GECI]\na=1\nb=2\n");
    // Only the target is in its directory, so no temporary file was left beside it.
    EXPECT_EQ(QDir(dotfiles.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("gcsz.ini")});
}

TEST_F(IniFileTest, SaveThroughALinkLoopFails)
{
    // settings.ini points to itself, so following it never reaches a file.
    ASSERT_TRUE(QFile::link(QStringLiteral("settings.ini"), path()));
    EXPECT_FALSE(writeIniValue(path(), "GECI", "a", "1"));
    // The failed save leaves the looping link in place.
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
}

} // namespace
