#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The bytes of GB18030 text (a superset of GBK, the code page files of the original Windows program were
// written in) as UTF-8, by glibc's iconv: it gives the standard characters for the few codes (vertical
// punctuation among them) that ICU still maps to the private use area. Each byte that starts no valid
// sequence becomes U+FFFD; empty when the conversion itself fails.
QByteArray gb18030ToUtf8(QByteArrayView bytes);

// UTF-8 text as GB18030 bytes, for computations that depend on the code-page bytes. Invalid sequences
// become U+FFFD; empty when the conversion itself fails.
QByteArray utf8ToGb18030(QByteArrayView utf8);

// The text of a file that the original program wrote in GB18030 or that is UTF-8, as UTF-8 without the
// byte order marks at its start. The encoding is told line by line, so that a damaged line, or one pasted
// from an old file, garbles no other: the lines that are not valid UTF-8 are GB18030. The file is GB18030
// as a whole when such lines outnumber its lines of non-ASCII UTF-8 and no byte order mark says UTF-8: a
// GBK line of a few characters is valid UTF-8 by chance often enough (one of thirty for two characters) to
// be found in any long old file. Nothing when the conversion itself fails.
std::optional<QByteArray> textFileToUtf8(QByteArrayView bytes);
