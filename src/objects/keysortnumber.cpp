#include "objects/keysortnumber.h"

#include "objects/pinyininitials.h"
#include "objects/numberformat.h"
#include "platform/toolkit/textnumber.h"
#include "platform/toolkit/legacytext.h"

namespace {

// What a byte without pinyin adds: nothing.
constexpr int noPinyin = 100;
// What a non-digit byte of a numeric key counts as.
constexpr int numericOther = 11;

// A byte's code: signed, as the original 8-bit text had it, after upper-casing ASCII letters.
int codeAt(const QByteArray &bytes, qsizetype at)
{
    char byte = bytes.at(at);
    if (byte >= 'a' && byte <= 'z')
        byte = char(byte - 'a' + 'A');
    return static_cast<signed char>(byte);
}

bool isDigitCode(int code)
{
    return code >= '0' && code <= '9';
}

bool isUpperCode(int code)
{
    return code >= 'A' && code <= 'Z';
}

QByteArray numericKeyDigits(const QByteArray &bytes)
{
    QByteArray digits;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const int code = isDigitCode(codeAt(bytes, at)) ? codeAt(bytes, at) : numericOther;
        digits += at == 0 ? QByteArray::number(code) + '.' : '0' + QByteArray::number(code);
    }
    return digits;
}

int otherKeyCode(const QByteArray &bytes, qsizetype at)
{
    const int code = codeAt(bytes, at);
    if (isDigitCode(code) || isUpperCode(code))
        return code;
    const char initial =
        at + 1 < bytes.size() ? pinyinInitial(uchar(bytes.at(at)), uchar(bytes.at(at + 1))) : 0;
    return initial ? noPinyin + initial : noPinyin;
}

QByteArray otherKeyDigits(const QByteArray &bytes)
{
    QByteArray digits;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const int code = otherKeyCode(bytes, at);
        if (code == noPinyin)
            continue;
        // Only the very first position starts the number; when it had nothing to add there is no point.
        digits += at == 0 ? QByteArray::number(code) + '.' : QByteArray::number(code).rightJustified(3, '0');
    }
    return digits;
}

// The key in the GBK code page: its GB18030 bytes, with "?" for a character beyond GBK, as the code page
// writes a character it lacks. GB18030 writes those in four bytes, the second and fourth being digit codes
// that must not count as digits.
QByteArray codePageBytes(const QByteArray &key)
{
    const QByteArray gb18030 = utf8ToGb18030(key);
    QByteArray bytes;
    for (qsizetype at = 0; at < gb18030.size();) {
        if (uchar(gb18030.at(at)) < 0x80) {
            bytes += gb18030.at(at++);
        } else if (at + 1 < gb18030.size() && isDigitCode(gb18030.at(at + 1))) {
            bytes += '?';
            at += 4;
        } else {
            bytes += gb18030.mid(at, 2);
            at += 2;
        }
    }
    return bytes;
}

} // namespace

double keySortNumber(const QByteArray &key)
{
    const bool numeric = numberText(leadingNumber(key)) == key;
    const QByteArray bytes = codePageBytes(key);
    return leadingNumber(numeric ? numericKeyDigits(bytes) : otherKeyDigits(bytes));
}
