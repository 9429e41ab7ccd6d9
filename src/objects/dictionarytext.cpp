/*
 * Supplies the pieces of the dictionary's text form. The cipher key is the MD5 of the lowercased
 * key text as upper-case hex, and the cipher adds or subtracts key bytes modulo 255. encodeText
 * enciphers, then hex-encodes; decodeText reverses both and cuts at the first zero byte. Dates are
 * written by the automation variant where it can; a valid date it cannot write gets a signed-year
 * ISO 8601 form, which dateFromIsoText reads back.
 */
#include "objects/dictionarytext.h"

#include "platform/automation/automationvariant.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

constexpr int modulus = 255;

int hexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    // Any other character, upper-case hex digits included, counts as 0; hexEncode writes lower
    // case.
    return 0;
}

QByteArray twoDigits(int number)
{
    return QByteArray::number(number).rightJustified(2, '0');
}

// How an ISO 8601 date ends: nothing for local time, "Z" for UTC, else the offset, "+01:00".
QByteArray zoneText(const QDateTime &date)
{
    if (date.timeSpec() == Qt::LocalTime)
        return {};
    if (date.timeSpec() == Qt::UTC)
        return "Z";
    const int minutes = qAbs(date.offsetFromUtc()) / 60;
    // Example: an offset of -5400 seconds is 90 minutes, written "-01:30".
    return (date.offsetFromUtc() < 0 ? "-" : "+") + twoDigits(minutes / 60) + ':' + twoDigits(minutes % 60);
}

// isoDateText's form for a signed year: year, month, day, hour, minute, second, millisecond, then the zone
// ("Z" or an offset; nothing for local time).
const QRegularExpression &signedYearDate()
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(([+-]\d{4,10})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)\.(\d{3})(Z|[+-]\d\d:\d\d)?)")));
    return form;
}

enum DateGroup { Year = 1, Month, Day, Hour, Minute, Second, Millisecond, Zone };

// A date's wall-clock time in the zone that zoneText wrote.
QDateTime inZone(const QDate &day, const QTime &time, QStringView zone)
{
    if (zone.isEmpty())
        return QDateTime(day, time);
    if (zone == u"Z")
        return QDateTime(day, time, Qt::UTC);
    // The pattern makes the zone "+hh:mm" or "-hh:mm". "+05:30" gives (5 * 60 + 30) * 60 = 19800
    // seconds.
    const int offset = (zone.sliced(1, 2).toInt() * 60 + zone.sliced(4, 2).toInt()) * 60;
    return QDateTime(day, time, Qt::OffsetFromUTC, zone.startsWith(u'-') ? -offset : offset);
}

} // namespace

QByteArray cipherKey(QByteArrayView keyText)
{
    // QByteArray::toLower folds ASCII letters only, as the key needs.
    return QCryptographicHash::hash(keyText.toByteArray().toLower(), QCryptographicHash::Md5)
        .toHex()
        .toUpper();
}

QByteArray encipher(QByteArrayView bytes, QByteArrayView keyText)
{
    const QByteArray key = cipherKey(keyText);
    QByteArray result(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int sum = uchar(bytes[i]) + uchar(key[i % key.size()]);
        // Key bytes are hex digits, 48 to 70. Byte 65 with key byte 48 gives 113, and decipher
        // gives (113 - 48 + 255) % 255 = 65 back. A sum of exactly 255 is kept as 255, not 0.
        result[i] = char(sum == modulus ? modulus : sum % modulus);
    }
    return result;
}

QByteArray decipher(QByteArrayView bytes, QByteArrayView keyText)
{
    const QByteArray key = cipherKey(keyText);
    QByteArray result(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        result[i] = char((uchar(bytes[i]) - uchar(key[i % key.size()]) + modulus) % modulus);
    return result;
}

QByteArray hexEncode(QByteArrayView bytes)
{
    return bytes.toByteArray().toHex();
}

QByteArray hexDecode(QByteArrayView text)
{
    // Halving drops an odd last digit.
    QByteArray bytes(text.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(hexValue(text[2 * i]) * 16 + hexValue(text[2 * i + 1]));
    return bytes;
}

QByteArray encodeText(QByteArrayView text, QByteArrayView keyText)
{
    return hexEncode(encipher(text, keyText));
}

QByteArray decodeText(QByteArrayView hexText, QByteArrayView keyText)
{
    const QByteArray bytes = decipher(hexDecode(hexText), keyText);
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.first(zero);
}

QByteArray isoDateText(const QDateTime &date)
{
    // The variant's text is used whenever it gives one. An invalid date returns it as it is, so
    // only a valid date the variant cannot write reaches the signed-year form.
    const QByteArray common = AutomationVariant(date).asText();
    if (!common.isEmpty() || !date.isValid())
        return common;
    const int year = date.date().year();
    // Example: year -44 gives "-0044", then "-03-15T12:00:00.000" and the zone text.
    return (year < 0 ? "-" : "+") + QByteArray::number(qAbs(year)).rightJustified(4, '0') +
           date.toString(QStringLiteral("-MM-ddTHH:mm:ss.zzz")).toLatin1() + zoneText(date);
}

QDateTime dateFromIsoText(QByteArrayView text)
{
    const QRegularExpressionMatch parts = signedYearDate().match(QString::fromLatin1(text));
    // Text not in the signed-year form is left to the variant's own reading of dates.
    if (!parts.hasMatch())
        return AutomationVariant(text.toByteArray()).asDate();
    const auto number = [&](DateGroup group) { return parts.capturedView(group).toInt(); };
    const QDate day(number(Year), number(Month), number(Day));
    const QTime time(number(Hour), number(Minute), number(Second), number(Millisecond));
    // Checked here: a QDateTime would take an invalid time as midnight.
    if (!day.isValid() || !time.isValid())
        return {};
    return inZone(day, time, parts.capturedView(Zone));
}
