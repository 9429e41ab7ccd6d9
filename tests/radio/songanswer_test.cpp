/*
 * Feeds whole service answers to readPlaylistSong, readChannelName and readLyric and compares the
 * result field by field. The answers cover the key order the client's markers expect, other key
 * orders and pretty-printed JSON. They also cover nested objects that reuse the song's keys,
 * escapes, non-string values, several songs, truncated and non-JSON text, and large sizes and
 * depths. Cases marked Not JSON show that when the text does not parse, the fields still come from
 * marker cuts and are then decoded.
 */
#include "radio/songanswer.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a SongFields in failure messages. The fields are printed in the order of the
// brace initialisers below, so a printed value can be read against an expected one.
void PrintTo(const SongFields &song, std::ostream *out)
{
    for (const QByteArray *field : {&song.albumTitle, &song.title, &song.artist, &song.url, &song.picture,
                                    &song.sid, &song.ssid, &song.kbps, &song.album})
        *out << '[' << field->toStdString() << ']';
}

namespace {

// The key order the client's markers were written for.
const QByteArray markerOrder =
    R"({"warning":"user_is_ananymous","r":0,"version_max":100,"is_show_quick_start":0,"song":[{"alert_msg":"",)"
    R"("album":"\/subject\/1234567\/","ssid":"9b1f","title":"晨光","sid":"1001","sha256":"ab12",)"
    R"("picture":"https:\/\/img.example\/1001.jpg","update_time":1500000001,"albumtitle":"清晨的歌",)"
    R"("url":"https:\/\/mr.example\/1001.mp4","file_ext":"mp4","artist":"林小舟","is_royal":false,"kbps":"128",)"
    R"("available_formats":{"128":3400},"length":3,"like":0,"status":0}]})";
// Values are expected decoded: the answer's \/ escapes become plain slashes.
const SongFields markerSong{"清晨的歌",
                            "晨光",
                            "林小舟",
                            "https://mr.example/1001.mp4",
                            "https://img.example/1001.jpg",
                            "1001",
                            "9b1f",
                            "128",
                            "/subject/1234567/"};

// The order the service's web player was answered in, in 2013.
const QByteArray webOrder =
    R"({"r":0,"song":[{"album":"\/subject\/1394364\/","picture":"http:\/\/img3.example\/lpic\/s1.jpg",)"
    R"("ssid":"5e20","artist":"陈绮贞","url":"http:\/\/mr3.example\/201302\/p1.mp3","company":"魔岩",)"
    R"("title":"旅行的意义","rating_avg":4.47197,"length":253,"subtype":"","public_time":"2004","sid":"1386553",)"
    R"("aid":"1394364","sha256":"ffe1","kbps":"64","albumtitle":"华丽的冒险","like":1}]})";
const SongFields webSong{"华丽的冒险",
                         "旅行的意义",
                         "陈绮贞",
                         "http://mr3.example/201302/p1.mp3",
                         "http://img3.example/lpic/s1.jpg",
                         "1386553",
                         "5e20",
                         "64",
                         "/subject/1394364/"};

// The three bytes before the brace are a UTF-8 byte order mark. Only the keys given fill fields;
// the others stay empty.
const QByteArray prettyWithBom = "\xEF\xBB\xBF"
                                 R"({
  "song" : [
    {
      "title" : "夜航船",
      "artist" : "陈远",
      "url" : "https://a.example/1002.mp3",
      "sid" : "1002",
      "kbps" : "192"
    }
  ]
}
)";

// singers and release carry name, title, ssid and url keys of their own ahead of the song's keys.
// Only the song's own keys may fill the fields.
const QByteArray singersFirst =
    R"({"song":[{"sid":"2001","singers":[{"id":"1","name":"Mira","region":["台湾"]},{"name":"周航"}],)"
    R"("release":{"id":"9","title":"潮汐","ssid":"x","url":"https://elsewhere.example/"},)"
    R"("title":"城市与海 \"Live\"","artist":"Mira & 周航","url":"https://a.example/2001.mp3","ssid":"7d4a"}]})";

const QByteArray escapedEverywhere =
    R"({"song":[{"title":"\u6668\u5149 AC\/DC","artist":"\ud83c\udfb5 \u6797","url":"https:\/\/a.example\/p\/1.mp3",)"
    R"("picture":"https:\/\/a.example\/c\/1.jpg","album":"\/subject\/1\/","albumtitle":"a\\b\tc"}]})";

// Numbers become their decimal text (sid 1001, kbps 128, albumtitle 12.5). true, null and an
// object give empty fields.
const QByteArray numbers = R"({"song":[{"url":"https://a.example/1.mp3","sid":1001,"ssid":"s","kbps":128,)"
                           R"("title":true,"artist":null,"album":{"id":1},"albumtitle":12.5}]})";

// An advert or a song without an address ahead of the one that plays: every field from the playable one.
const QByteArray playableSecond =
    R"({"song":[{"title":"广告","sid":"1","url":""},{"title":"本地","sid":"2","url":"file:\/\/\/etc\/passwd"},)"
    R"({"title":"第三首","sid":"3","url":"HTTP://a.example/3.mp3","kbps":"128"}]})";

// Builds depth copies of open, then inner, then depth copies of close. For example, nested(2, "[",
// "", "]") is "[[]]".
QByteArray nested(int depth, const QByteArray &open, const QByteArray &inner, const QByteArray &close)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

// Produces a fixed byte pattern of the given size with every byte below 251. Byte 0 is 13, and
// byte 1 is 7932 % 251 = 151.
QByteArray garbage(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
    return bytes;
}

struct PlaylistCase {
    const char *name;
    QByteArray answer;
    SongFields expected;
};

class ReadPlaylistSongTest : public testing::TestWithParam<PlaylistCase> {};

TEST_P(ReadPlaylistSongTest, TakesEveryFieldFromOneSong)
{
    const PlaylistCase &c = GetParam();
    EXPECT_EQ(readPlaylistSong(c.answer), c.expected);
}

// An empty SongFields is expected whenever no song qualifies. In playableSecond, the first song
// has an empty url and the second a file: address, so the third is chosen. Its upper-case HTTP
// scheme is accepted, and every field, kbps included, comes from it. Truncated stops inside the
// url's host, so url, artist and kbps, written after it, stay empty. Fields whose right marker
// lies before the cut are still found.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadPlaylistSongTest,
    testing::Values(
        PlaylistCase{"MarkerOrder", markerOrder, markerSong},
        // Not JSON: the markers cut the same fields as from the JSON.
        PlaylistCase{"MarkerOrderFollowedByGarbage", markerOrder + "\n<!-- cache -->", markerSong},
        PlaylistCase{"WebOrderOf2013", webOrder, webSong},
        PlaylistCase{"PrettyPrintedWithByteOrderMark",
                     prettyWithBom,
                     {"", "夜航船", "陈远", "https://a.example/1002.mp3", "", "1002", "", "192", ""}},
        PlaylistCase{"NestedNamesAndTitlesBeforeTheSongsOwn",
                     singersFirst,
                     {"", "城市与海 \"Live\"", "Mira & 周航", "https://a.example/2001.mp3", "", "2001",
                      "7d4a", "", ""}},
        PlaylistCase{"EscapedSlashesAndUnicode",
                     escapedEverywhere,
                     {"a\\b\tc", "晨光 AC/DC", "🎵 林", "https://a.example/p/1.mp3",
                      "https://a.example/c/1.jpg", "", "", "", "/subject/1/"}},
        PlaylistCase{"NumbersAsDecimalTextOtherValuesEmpty",
                     numbers,
                     {"12.5", "", "", "https://a.example/1.mp3", "", "1001", "s", "128", ""}},
        PlaylistCase{"FirstSongWithAnHttpAddress",
                     playableSecond,
                     {"", "第三首", "", "HTTP://a.example/3.mp3", "", "3", "", "128", ""}},
        // Cut off in the middle of the address: the markers still find the fields written before it.
        PlaylistCase{"Truncated",
                     markerOrder.first(markerOrder.indexOf("mr.example")),
                     {"清晨的歌", "晨光", "", "", "https://img.example/1001.jpg", "1001", "9b1f", "",
                      "/subject/1234567/"}},
        PlaylistCase{"NoPlayableSong", R"({"song":[{"title":"x","url":"ftp://a/1.mp3"}]})", {}},
        PlaylistCase{"SongIsNotAnArray", R"({"song":{"title":"x","url":"https://a/1.mp3"}})", {}},
        PlaylistCase{"HtmlPage", "<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1></body></html>", {}},
        PlaylistCase{"TwoMegabytesOfGarbage", garbage(2 * 1024 * 1024), {}},
        PlaylistCase{"TenThousandNestedArrays", nested(10'000, "[", "", "]"), {}},
        PlaylistCase{"TenThousandNestedObjects", nested(10'000, R"({"song":)", "0", "}"), {}},
        PlaylistCase{"Empty", "", {}}),
    [](const testing::TestParamInfo<PlaylistCase> &param) { return param.param.name; });

TEST(ReadChannelName, FirstChannelsNameByKey)
{
    const struct {
        QByteArray answer;
        QByteArray expected;
    } cases[] = {
        {R"({"status":true,"data":{"channels":[{"name":"华语","cover":"c","id":1}]}})", "华语"},
        {R"({"data":{"res":{"name":"x"},"channels":[{"intro":"…","id":1,"name":"欧美 \/ Western"},{"name":"b"}]}})",
         "欧美 / Western"},
        {"\xEF\xBB\xBF{ \"data\" : { \"channels\" : [ { \"name\" : \"\\u7CA4\\u8BED\" } ] } }", "粤语"},
        {R"({"status":true,"data":{"channels":[]}})", ""},
        // Not JSON: the marker cut, decoded.
        {R"({"data":{"channels":[{"name":"70s \"金曲\"","cover":"c")", "70s \"金曲\""},
        {"<html>name</html>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        EXPECT_EQ(readChannelName(c.answer), c.expected);
    }
}

// The lyric comes decoded wherever its key sits. An answer without the key, or plain text, gives
// an empty lyric.
TEST(ReadLyric, DecodedLyricByKey)
{
    const struct {
        QByteArray answer;
        QByteArray expected;
    } cases[] = {
        {R"({"lyric":"[00:01.00]晨光\r\n[00:02.00]AC\/DC","name":"晨光","sid":"1001"})",
         "[00:01.00]晨光\r\n[00:02.00]AC/DC"},
        {R"({"sid":"1","name":"x","lyric":"[ti:\u6668]\n[00:01]a"})", "[ti:晨]\n[00:01]a"},
        {R"({"sid":"1","name":"x"})", ""},
        // Not JSON: the marker cut, decoded.
        {R"({"lyric":"[00:01.00]a\r\nb","name":"x")", "[00:01.00]a\r\nb"},
        {"没有匹配到歌词.", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        EXPECT_EQ(readLyric(c.answer), c.expected);
    }
}

} // namespace
