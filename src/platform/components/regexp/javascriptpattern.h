#pragma once

#include <QString>

// A JavaScript pattern in PCRE2's syntax, for the escapes and the "." whose meaning differs:
// - "\s" and "\S" are JavaScript's white space (Unicode spaces, line terminators and U+FEFF), where PCRE2
//   without Unicode properties knows only ASCII; "\s" inside a class too;
// - "." stops at "\n", "\r", U+2028 and U+2029 only;
// - "\v" is the vertical tab alone, not PCRE2's class of vertical space.
// Everything else passes as written; an invalid pattern stays invalid.
QString pcre2PatternOf(const QString &javaScriptPattern);
