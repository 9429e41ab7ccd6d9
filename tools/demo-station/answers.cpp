/*
 * Builds the demo station's JSON and HTML answer bodies as plain strings. An ordered Members list
 * feeds object(), which writes the members in order and can skip keys. omittedIf turns keyFields
 * false into the keys to skip, so one builder yields both the full answer and one lacking the
 * fields a client looks for. quoted() runs every string value through jsonEscape, and htmlEscape
 * covers text placed in the album page; two song layouts give their fields in different key
 * orders, chosen by KeyOrder.
 */
#include "answers.h"

#include "media.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Members of a JSON object in order: key and the value as JSON text.
using Members = std::vector<std::pair<std::string_view, std::string>>;

// Gives a JSON string literal; values passed to object() without it are written as raw JSON.
std::string quoted(std::string_view text)
{
    return "\"" + jsonEscape(text) + "\"";
}

// The object with its members in the given order, less the omitted keys.
std::string object(const Members &members, const std::vector<std::string_view> &omitted = {})
{
    // A size above 1 means a member has already been written, so commas go only between members:
    // {"a":1,"b":2}.
    std::string out = "{";
    for (const auto &[key, value] : members) {
        // Keys are compared by content; a key in omitted that is absent from members has no
        // effect.
        if (std::find(omitted.begin(), omitted.end(), key) != omitted.end())
            continue;
        if (out.size() > 1)
            out += ',';
        // Keys are not escaped, so they must already be valid inside JSON quotes.
        out += "\"" + std::string(key) + "\":" + value;
    }
    return out + "}";
}

// Escapes the characters that matter in element text and double-quoted attributes; single quotes
// pass through unchanged.
std::string htmlEscape(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Gives keys only when leaveOut is true; callers pass !keyFields, so normal answers omit nothing.
std::vector<std::string_view> omittedIf(bool leaveOut, std::vector<std::string_view> keys)
{
    return leaveOut ? keys : std::vector<std::string_view>{};
}

} // namespace

std::string jsonEscape(std::string_view text)
{
    std::string out;
    // Each input character writes at least one character, so the input size is a lower bound.
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        // JSON allows "\/", so parsers read it back as "/".
        case '/':
            out += "\\/";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string channelInfoAnswer(const DemoChannel *channel, const std::string &root, bool keyFields)
{
    std::string channels;
    if (channel) {
        // The name is dropped when keyFields is false; song_num counts all demo songs, not only
        // this channel's.
        channels = object({{"name", quoted(channel->name)},
                           {"cover", quoted(root + "/cover/channel.png")},
                           {"id", std::to_string(channel->id)},
                           {"intro", quoted(channel->name + "，随时随地")},
                           {"song_num", std::to_string(demoSongs().size())}},
                          omittedIf(!keyFields, {"name"}));
    }
    // With no channel the list is "[]", still inside an answer whose status is true.
    return object({{"status", "true"}, {"data", object({{"channels", "[" + channels + "]"}})}});
}

namespace {

// The same song fields in the 2013 web order; rating, company, year and kbps are fixed values.
Members web2013Song(const DemoSong &song, const SongMedia &media, const std::string &root)
{
    return {{"album", quoted(song.album)},
            {"picture", quoted(root + "/cover/" + song.sid + ".png")},
            {"ssid", quoted(song.ssid)},
            {"artist", quoted(song.artist)},
            {"url", quoted(root + "/audio/" + song.sid + ".wav")},
            {"company", quoted("Demo Records")},
            {"title", quoted(song.title)},
            {"rating_avg", "4.47197"},
            {"length", std::to_string(song.lengthSeconds)},
            {"subtype", quoted("")},
            {"public_time", quoted("2013")},
            {"sid", quoted(song.sid)},
            {"aid", quoted("7" + song.sid)},
            {"sha256", quoted(media.sha256)},
            {"kbps", quoted("128")},
            {"albumtitle", quoted(song.albumTitle)},
            {"like", "0"}};
}

// available_formats gives the WAV size in whole KiB, rounded down by integer division.
Members markerOrderSong(const DemoSong &song, const SongMedia &media, const std::string &root)
{
    // Each field is followed by the key its marker pair ends at.
    return {{"alert_msg", quoted("")},
            {"album", quoted(song.album)},
            {"ssid", quoted(song.ssid)},
            {"title", quoted(song.title)},
            {"sid", quoted(song.sid)},
            {"sha256", quoted(media.sha256)},
            {"picture", quoted(root + "/cover/" + song.sid + ".png")},
            {"update_time", std::to_string(song.updateTime)},
            {"albumtitle", quoted(song.albumTitle)},
            {"url", quoted(root + "/audio/" + song.sid + ".wav")},
            {"file_ext", quoted("wav")},
            {"artist", quoted(song.artist)},
            {"is_royal", "false"},
            {"kbps", quoted("128")},
            {"available_formats", object({{"128", std::to_string(media.wav.size() / 1024)}})},
            {"length", std::to_string(song.lengthSeconds)},
            {"like", "0"},
            {"status", "0"}};
}

} // namespace

std::string playlistAnswer(const DemoSong &song, const SongMedia &media, const std::string &root,
                           bool keyFields, KeyOrder order)
{
    // Both layouts leave out the same keys: without keyFields, title and url are missing whichever
    // order is used.
    const std::string songObject = object(order == KeyOrder::Web2013 ? web2013Song(song, media, root)
                                                                     : markerOrderSong(song, media, root),
                                          omittedIf(!keyFields, {"title", "url"}));
    // The song array always holds exactly one song.
    return object({{"warning", quoted("user_is_ananymous")},
                   {"r", "0"},
                   {"version_max", "100"},
                   {"is_show_quick_start", "0"},
                   {"song", "[" + songObject + "]"}});
}

std::string lyricAnswer(const std::string &sid, const std::string &name, const std::string &lyric,
                        bool keyFields)
{
    // Without keyFields only the lyric is left out; name and sid remain.
    return object({{"lyric", quoted(lyric)}, {"name", quoted(name)}, {"sid", quoted(sid)}},
                  omittedIf(!keyFields, {"lyric"}));
}

std::string albumPage(const DemoSong &song, const std::string &root, bool keyFields)
{
    // Escaped once and reused in the title, the heading and the alt attribute.
    const std::string title = htmlEscape(song.albumTitle);
    // "&amp;" is the escaped "&" inside an HTML attribute; without keyFields the link lacks the
    // cid a client reads.
    const std::string radio =
        keyFields ? root + "/radio?cid=" + std::to_string(song.albumChannel) + "&amp;from=album"
                  : root + "/radio";
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head><meta charset=\"utf-8\"><title>" + title +
           "</title></head>\n<body>\n<h1>" + title + "</h1>\n<p>表演者: " + htmlEscape(song.artist) +
           "</p>\n<img src=\"" + root + "/cover/" + song.sid + ".png\" alt=\"" + title +
           "\">\n<p><a href=\"" + radio + "\">收听相似歌曲</a></p>\n</body>\n</html>\n";
}

std::string sessionAnswer(const std::string &cookieHeader)
{
    // The Cookie header goes back as a JSON string, escaped like any other value.
    return object({{"r", "0"}, {"cookie", quoted(cookieHeader)}});
}
