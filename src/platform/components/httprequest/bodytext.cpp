/*
 * Turns an HTTP response body into text using the charset parameter of its Content-Type. A GB
 * label is read through GB18030, UTF-8 is taken as it is, any other named charset goes through
 * convertCharset with a replacement character for bad bytes, and a body with no usable charset is
 * read as UTF-8 when valid and as GB text otherwise.
 */
#include "platform/components/httprequest/bodytext.h"


#include "platform/toolkit/charsetconversion.h"
#include "platform/toolkit/legacytext.h"

#include <QList>

#include <algorithm>
#include <iterator>

namespace {

// "text/html; Charset=\"GBK\"" gives "gbk".
QByteArray charsetOf(QByteArrayView contentType)
{
    const QList<QByteArray> parameters = contentType.toByteArray().split(';');
    for (const QByteArray &parameter : parameters) {
        const QByteArray trimmed = parameter.trimmed();
        const qsizetype equals = trimmed.indexOf('=');
        // The media type itself has no "=" and is skipped. Parameter names are compared without
        // regard to case, and the first charset found wins.
        if (equals < 0 || trimmed.first(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = trimmed.sliced(equals + 1).trimmed();
        // Quotes come off only when they enclose the value at both ends.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.sliced(1, value.size() - 2);
        // Trimmed again for spaces inside the quotes: "\" GBK \"" gives "gbk".
        return value.trimmed().toLower();
    }
    return {};
}

// The labels that browsers read as GBK, plus GB18030 itself.
bool isGbFamily(const QByteArray &charset)
{
    static const QByteArray labels[] = {"gbk",       "gb2312",          "gb_2312",  "gb_2312-80",
                                        "x-gbk",     "gb18030",         "csgb2312", "chinese",
                                        "iso-ir-58", "csiso58gb231280", "cp936",    "windows-936"};
    // An exact match against the lower-cased charset is needed, so a label carrying extra text
    // falls through.
    return std::find(std::begin(labels), std::end(labels), charset) != std::end(labels);
}

} // namespace

QString bodyText(const QByteArray &body, QByteArrayView contentType)
{
    const QByteArray charset = charsetOf(contentType);
    if (isGbFamily(charset))
        return QString::fromUtf8(gb18030ToUtf8(body));
    if (charset == "utf-8" || charset == "utf8")
        return QString::fromUtf8(body);
    if (!charset.isEmpty()) {
        // A charset that convertCharset cannot handle gives nothing here and drops to the fallback
        // below.
        if (const auto converted = convertCharset(body, charset.constData(), "UTF-8", utf8ReplacementCharacter))
            return QString::fromUtf8(*converted);
    }
    // No charset, or one nobody knows: text that is not UTF-8 is taken for GB text, as the INI files are.
    return QString::fromUtf8(body.isValidUtf8() ? body : gb18030ToUtf8(body));
}
