/*
 * Rewrites a timed lyric into a header-tagged, word-tagged shape. timedLines splits the text on
 * "\r\n" and reads each line's leading time tags through tagTime and digitsValue. realShapedLyric
 * then writes header tags, shifts each line tag by offsetMs, and spreads word tags from the line's
 * first time toward the next line's first time. If any non-empty line lacks a time tag, the input
 * comes back unchanged.
 */
#include "reallyric.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Written as [offset:+250]: a positive offset shows the lines that much earlier, so every tag is written
// that much later.
constexpr int offsetMs = 250;
// Upper bound on the gap between word tags, so a long pause before the next line does not stretch
// the words across it.
constexpr int longestWordMs = 300;

struct TimedLine {
    std::vector<int> timesMs;
    std::string text;
};

std::optional<int> digitsValue(std::string_view digits)
{
    // Allowing at most six digits keeps std::stoi from overflowing an int.
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(std::string(digits));
}

// The milliseconds of a tag's inside, "mm:ss" with an optional fraction.
std::optional<int> tagTime(std::string_view inside)
{
    const size_t colon = inside.find(':');
    const size_t dot = inside.find('.');
    // A missing fraction reads as "0"; digits beyond the third are cut off, so "1234" gives 123
    // ms.
    const std::string_view fraction = dot == std::string_view::npos ? "0" : inside.substr(dot + 1);
    const auto minutes = digitsValue(inside.substr(0, colon));
    const auto seconds = colon == std::string_view::npos
                             ? std::nullopt
                             : digitsValue(inside.substr(colon + 1, dot - colon - 1));
    const auto parts = digitsValue(fraction.substr(0, 3));
    if (!minutes || !seconds || !parts)
        return std::nullopt;
    int ms = *parts;
    // Scales a short fraction to milliseconds: "4" becomes 400 and "45" becomes 450. For example,
    // "01:23.4" gives 83400.
    for (size_t digits = std::min<size_t>(fraction.size(), 3); digits < 3; ++digits)
        ms *= 10;
    return (*minutes * 60 + *seconds) * 1000 + ms;
}

std::string tag(char open, int ms, char close)
{
    char text[32];
    // Writes hundredths, truncating the milliseconds: 83456 ms is written as "01:23.45".
    std::snprintf(text, sizeof text, "%c%02d:%02d.%02d%c", open, ms / 60000, ms / 1000 % 60, ms % 1000 / 10,
                  close);
    return text;
}

// The lines with their leading tags; none when a line has no time tag.
std::optional<std::vector<TimedLine>> timedLines(std::string_view lyric)
{
    std::vector<TimedLine> lines;
    while (!lyric.empty()) {
        // With no "\r\n" left, find gives npos and the last line runs to the end; the min at 64
        // keeps remove_prefix within the view.
        const size_t end = std::min(lyric.find("\r\n"), lyric.size());
        std::string_view line = lyric.substr(0, end);
        lyric.remove_prefix(std::min(end + 2, lyric.size()));
        if (line.empty())
            continue;
        TimedLine timed;
        while (line.starts_with('[')) {
            const size_t close = line.find(']');
            const auto time =
                close == std::string_view::npos ? std::nullopt : tagTime(line.substr(1, close - 1));
            // A bracket that is not a valid time ends the scan, and that bracket stays in the
            // line's text.
            if (!time)
                break;
            timed.timesMs.push_back(*time);
            line.remove_prefix(close + 1);
        }
        // One untagged non-empty line makes the whole lyric unparsed.
        if (timed.timesMs.empty())
            return std::nullopt;
        timed.text = line;
        lines.push_back(std::move(timed));
    }
    return lines;
}

// The words of a text, each with the space after it; a text without spaces gives its characters.
std::vector<std::string_view> words(std::string_view text)
{
    const bool spaced = text.find(' ') != std::string_view::npos;
    std::vector<std::string_view> result;
    for (size_t start = 0, at = 0; at < text.size(); start = at) {
        ++at;
        if (spaced) {
            // The word ends just after a space, so each space stays with the word before it.
            while (at < text.size() && text[at - 1] != ' ')
                ++at;
        } else {
            // Continuation bytes (10xxxxxx) are kept with their lead byte, so a multibyte UTF-8
            // character is never split.
            while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
                ++at;
        }
        result.push_back(text.substr(start, at - start));
    }
    return result;
}

} // namespace

std::string realShapedLyric(const std::string &lyric, const DemoSong *song)
{
    const auto lines = timedLines(lyric);
    if (!lines || lines->empty())
        return lyric;
    std::string out;
    if (song)
        out = "[ti:" + song->title + "]\r\n[ar:" + song->artist + "]\r\n[al:" + song->albumTitle + "]\r\n";
    out += "[by:demo-station]\r\n[offset:+" + std::to_string(offsetMs) + "]\r\n";
    for (size_t i = 0; i < lines->size(); ++i) {
        const TimedLine &line = (*lines)[i];
        for (const int time : line.timesMs)
            out += tag('[', time + offsetMs, ']');
        const std::vector<std::string_view> lineWords = words(line.text);
        const int start = line.timesMs.front();
        // The last line has no next time, so it gets a 10-second window.
        const int next = i + 1 < lines->size() ? (*lines)[i + 1].timesMs.front() : start + 10'000;
        // Example: start 1000, next 3000, 4 words gives 500, which is clamped to 300; word tags
        // fall at 1250, 1550, 1850 and 2150. A next time earlier than start clamps to 0.
        const int step =
            std::clamp((next - start) / std::max<int>(1, int(lineWords.size())), 0, longestWordMs);
        for (size_t w = 0; w < lineWords.size(); ++w)
            out += tag('<', start + offsetMs + int(w) * step, '>') + std::string(lineWords[w]);
        if (i + 1 < lines->size() && i % 2 == 1)
            out += "\r\n";
    }
    return out;
}
