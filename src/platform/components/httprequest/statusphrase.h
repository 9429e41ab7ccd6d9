#pragma once

#include <QByteArray>

// The standard reason phrase of an HTTP status code ("Not Found" for 404), for answers whose status line
// has none (HTTP/1.1 lets a server leave it out); empty for a code without one.
QByteArray standardReasonPhrase(int status);
