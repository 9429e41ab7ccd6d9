#pragma once

#include "catalogue.h"

#include <string>

// A timed lyric (lines "[mm:ss.xx]text" joined by "\r\n") rewritten in the shapes lyrics really come in,
// showing each line at the same time as before: header tags ([ti:], [ar:], [al:], [by:]) and an
// [offset:+250] that every time tag makes up for, a word tag before each word (each character of a text
// without spaces), every other line running straight into the next line's tag, and no line end after the
// last line. Lines with several tags keep them. A lyric with a line that has no time tag is given back as
// it is. `song` (nullptr for none) gives the header tags their values.
std::string realShapedLyric(const std::string &lyric, const DemoSong *song);
