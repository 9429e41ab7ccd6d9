#include "platform/components/regexp/javascriptpattern.h"

namespace {

// JavaScript's white space and line terminators, as the members of a class (in ALT_BSUX escapes). The
// range comes last: a "-" after it is a hyphen, as one after "\s" in a JavaScript class is.
QString whiteSpace()
{
    return QStringLiteral(
        "\\t\\n\\x0b\\f\\r \\u00a0\\u1680\\u2028\\u2029\\u202f\\u205f\\u3000\\ufeff\\u2000-\\u200a");
}

// What the escape of `letter` becomes; a null text when it passes as written.
QString escapeFor(QChar letter, bool inClass)
{
    if (letter == u's')
        return inClass ? whiteSpace() : u'[' + whiteSpace() + u']';
    // A negated set cannot be a member of a class: there "\S" keeps PCRE2's meaning.
    if (letter == u'S' && !inClass)
        return QStringLiteral("[^") + whiteSpace() + u']';
    if (letter == u'v')
        return QStringLiteral("\\x0b");
    return {};
}

} // namespace

QString pcre2PatternOf(const QString &javaScriptPattern)
{
    QString pattern;
    bool inClass = false;
    for (qsizetype i = 0; i < javaScriptPattern.size(); ++i) {
        const QChar c = javaScriptPattern.at(i);
        if (c == u'\\' && i + 1 < javaScriptPattern.size()) {
            const QChar escaped = javaScriptPattern.at(++i);
            const QString replacement = escapeFor(escaped, inClass);
            if (replacement.isNull())
                pattern.append(c).append(escaped);
            else
                pattern += replacement;
        } else if (inClass) {
            // In JavaScript the first "]" ends a class, even right after "[" or "[^".
            inClass = c != u']';
            pattern += c;
        } else if (c == u'.') {
            pattern += QStringLiteral("[^\\n\\r\\u2028\\u2029]");
        } else {
            inClass = c == u'[';
            pattern += c;
        }
    }
    return pattern;
}
