#include "platform/toolkit/legacytext.h"

#include "platform/toolkit/charsetconversion.h"

#include <algorithm>

namespace {

// U+FFFD in GB18030, which covers every character.
constexpr QByteArrayView gb18030ReplacementCharacter("\x84\x31\xA4\x37");

constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

bool isAscii(QByteArrayView text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return uchar(c) >= 0x80; });
}

// Calls lineFound with the text before each CR or LF byte and after the last one. Both are ASCII in
// GB18030 as in UTF-8, so they split the text in either encoding; "\r\n" gives an empty line between, which
// tells nothing about the encoding.
template <typename LineFound> void forEachLine(QByteArrayView text, LineFound lineFound)
{
    const char *start = text.begin();
    for (;;) {
        const char *end = std::find_if(start, text.end(), isLineBreak);
        lineFound(QByteArrayView(start, end));
        if (end == text.end())
            return;
        start = end + 1;
    }
}

// The lines that are not valid UTF-8 decoded as GB18030, the others kept as they are. The former are
// converted in one go, as a conversion each would cost seconds for a file of a million short lines. Each is
// followed by a line break, and the last by two more bytes: GB18030 has no CR or LF byte inside a
// character, so the result splits at its LF bytes into the lines decoded, and a sequence cut short at a
// line's end always has the bytes after it that show it invalid (it is a U+FFFD for each byte that starts
// no character), where the end of the text would make the conversion give up the rest, last break included.
std::optional<QByteArray> withLegacyLinesDecoded(QByteArrayView text)
{
    QByteArray legacyLines;
    forEachLine(text, [&legacyLines](QByteArrayView line) {
        if (!line.isValidUtf8())
            legacyLines.append(line).append('\n');
    });
    const QByteArray decodedLines = gb18030ToUtf8(legacyLines.append("\n\n"));
    if (decodedLines.isEmpty())
        return std::nullopt;
    const char *decodedAt = decodedLines.cbegin();
    const auto nextDecoded = [&decodedLines, &decodedAt] {
        const char *end = std::find(decodedAt, decodedLines.cend(), '\n');
        const QByteArrayView line(decodedAt, end);
        decodedAt = end == decodedLines.cend() ? end : end + 1;
        return line;
    };
    QByteArray result;
    result.reserve(text.size() + decodedLines.size() - legacyLines.size());
    forEachLine(text, [&](QByteArrayView line) {
        result.append(line.isValidUtf8() ? line : nextDecoded());
        if (line.end() != text.end())
            result.append(*line.end());
    });
    return result;
}

} // namespace

QByteArray gb18030ToUtf8(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    return convertCharset(bytes, "GB18030", "UTF-8", utf8ReplacementCharacter).value_or(QByteArray());
}

QByteArray utf8ToGb18030(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return {};
    return convertCharset(utf8, "UTF-8", "GB18030", gb18030ReplacementCharacter).value_or(QByteArray());
}

std::optional<QByteArray> textFileToUtf8(QByteArrayView bytes)
{
    // All of them: an editor may have put one before the one already there, and a second would be saved as
    // the start of the text, to be taken for a byte order mark at the next load.
    bool markedUtf8 = false;
    for (; bytes.startsWith(byteOrderMark); markedUtf8 = true)
        bytes = bytes.sliced(byteOrderMark.size());
    qsizetype utf8Lines = 0;
    qsizetype legacyLines = 0;
    forEachLine(bytes, [&](QByteArrayView line) {
        if (!line.isValidUtf8())
            ++legacyLines;
        else if (!isAscii(line))
            ++utf8Lines;
    });
    if (legacyLines == 0)
        return bytes.toByteArray();
    if (markedUtf8 || utf8Lines >= legacyLines)
        return withLegacyLinesDecoded(bytes);
    QByteArray decoded = gb18030ToUtf8(bytes);
    return decoded.isEmpty() ? std::nullopt : std::optional(std::move(decoded));
}
