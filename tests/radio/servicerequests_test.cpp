/*
 * Runs the service requests against a local DemoStation and checks what lands in the shared
 * Globals. The fixture points QUORIN_API_ROOT and QUORIN_ALBUM_SITE at the station. Each helper
 * issues one fetch, waits in an event loop for its routine and copies the answer into m_globals.
 * Helpers that share state must run in order: lyrics() sends the sid and ssid that the last
 * playlist() stored. targets() reads the station's request log so tests can check the exact path
 * and query sent.
 */
#include "state/globals.h"
#include "demostation.h"
#include "lyrics/lyrictimeline.h"
#include "platform/components/httprequest/httprequestcomponent.h"
#include "radio/servicehosts.h"
#include "radio/servicerequests.h"
#include "platform/toolkit/urlreader.h"
#include "support/scopedenv.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray bytes(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

class ServiceRequestsTest : public testing::Test {
protected:
    // The environment variables take the station's root URL, so they are set after start(). The
    // ScopedEnv objects live as long as the fixture.
    ServiceRequestsTest()
    {
        registerHttpRequestComponent();
        m_station.start();
        m_root = std::make_unique<ScopedEnv>("QUORIN_API_ROOT", bytes(m_station.rootUrl()));
        m_site = std::make_unique<ScopedEnv>("QUORIN_ALBUM_SITE", bytes(m_station.rootUrl()));
        m_globals.apiRequest.emplace();
    }

    // Runs one request and waits for its routine; fails the test when the routine is not called.
    void run(const std::function<void(std::function<void()> done)> &request)
    {
        QEventLoop loop;
        bool done = false;
        request([&] {
            done = true;
            loop.quit();
        });
        // A routine called before loop.exec() would quit a loop that is not running yet. exec()
        // would then wait out the 10 s timer, so a synchronous call is reported here.
        EXPECT_FALSE(done) << "the routine must run from the loop";
        // The timer bounds the wait. If it fires, done stays false and the next check fails.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_TRUE(done);
    }
    void channelInfo()
    {
        run([&](auto done) {
            fetchChannelInfo(*m_globals.apiRequest, &m_context, m_globals.channelId, [this, done](const QByteArray &name) {
                m_globals.channelName = name;
                done();
            });
        });
    }
    PlaylistSong playlist()
    {
        PlaylistSong song;
        run([&](auto done) {
            fetchPlaylist(*m_globals.apiRequest, &m_context, m_globals.channelId, [this, &song, done](const PlaylistSong &answer) {
                song = answer;
                // The sid, ssid, kbps and album are stored so that lyrics() and the later checks
                // read them from m_globals.
                m_globals.songSid = answer.sid;
                m_globals.songSsid = answer.ssid;
                m_globals.songKbps = answer.kbps;
                m_globals.playlistAlbum = answer.album;
                done();
            });
        });
        return song;
    }
    void lyrics()
    {
        run([&](auto done) {
            fetchLyrics(*m_globals.apiRequest, &m_context, m_globals.songSid, m_globals.songSsid,
                        [this, done](const LyricsAnswer &answer) {
                            m_globals.lyricsAnswer = answer.answer;
                            m_globals.lyricsText = answer.text;
                            done();
                        });
        });
    }
    QByteArray albumChannelId(const QByteArray &album)
    {
        // id starts as "none" so a test can tell an empty answer from a routine that never set it.
        QByteArray id = "none";
        UrlReader reader;
        run([&](auto done) {
            fetchAlbumChannelId(album, reader, [&id, done](const QByteArray &answer) {
                id = answer;
                done();
            });
        });
        return id;
    }

    std::vector<std::string> targets() const
    {
        std::vector<std::string> result;
        for (const auto &request : m_station.requestLog())
            result.push_back(request.method + " " + request.target);
        return result;
    }

    // Members are destroyed in reverse order, so m_context and m_globals, which holds the request
    // object, go before the ScopedEnv objects and the station.
    DemoStation m_station;
    std::unique_ptr<ScopedEnv> m_root;
    std::unique_ptr<ScopedEnv> m_site;
    Globals m_globals;
    QObject m_context;
};

TEST_F(ServiceRequestsTest, ChannelInfoAsksForTheChannelAsIs)
{
    // The id is sent as given, minus sign included.
    m_globals.channelId = "-10";
    channelInfo();
    EXPECT_EQ(targets(), std::vector<std::string>{"GET /j/v2/channel_info?id=-10"});
    EXPECT_EQ(m_globals.channelName, "豆瓣精选");

    m_globals.channelId = "1";
    channelInfo();
    EXPECT_EQ(m_globals.channelName, "华语");
}

TEST_F(ServiceRequestsTest, PlaylistFieldsLandDecodedInTheirPlaces)
{
    m_globals.channelId = "2";
    const PlaylistSong song = playlist();
    const DemoSong &expected = DemoStation::songs().front();
    EXPECT_EQ(targets(), std::vector<std::string>{"GET /j/v2/playlist?channel=2&kbps=128&client=s%3Amainsite%7Cy%3A3.0"
                                                  "&app_name=radio_website&version=100&type=n"});
    EXPECT_EQ(song.title, bytes(expected.title));
    EXPECT_EQ(song.artist, bytes(expected.artist));
    EXPECT_EQ(song.albumTitle, bytes(expected.albumTitle));
    EXPECT_EQ(song.url, bytes(m_station.rootUrl() + "/audio/" + expected.sid + ".wav"));
    EXPECT_TRUE(song.picture.startsWith(bytes(m_station.rootUrl() + "/")));
    EXPECT_EQ(m_globals.songSid, bytes(expected.sid));
    EXPECT_EQ(m_globals.songSsid, bytes(expected.ssid));
    EXPECT_EQ(m_globals.songKbps, "128");
    EXPECT_EQ(m_globals.playlistAlbum, bytes(expected.album));
}

TEST_F(ServiceRequestsTest, LyricsComeDecodedBesideTheRawAnswer)
{
    m_globals.channelId = "1";
    playlist();
    lyrics();
    EXPECT_EQ(targets().back(), "GET /j/v2/lyric?sid=" + m_globals.songSid.toStdString()
                                    + "&ssid=" + m_globals.songSsid.toStdString());
    EXPECT_TRUE(m_globals.lyricsAnswer.startsWith("{"));
    // lyricsAnswer keeps the raw body, where line breaks are still JSON escapes. lyricsText holds
    // the decoded lyric.
    EXPECT_TRUE(m_globals.lyricsAnswer.contains("\\r\\n"));
    EXPECT_EQ(m_globals.lyricsText, bytes(DemoStation::songs().front().lyric));
}

// The station's real shapes: another key order, and lyrics with several tags on a line, tags right after
// text, word tags, header tags and an offset. Every song comes out the same, and so does every timed line.
TEST_F(ServiceRequestsTest, RealShapedAnswersGiveTheSameSongsAndLines)
{
    const auto lines = [](const QByteArray &lyric) {
        const LyricTimeline timeline = LyricTimeline::parse(lyric);
        std::vector<std::pair<qint64, QByteArray>> timed;
        for (const LyricEntry &entry : timeline.entries())
            timed.emplace_back(entry.timeMs, entry.text);
        return timed;
    };
    // Channels 1 and 2 each keep their own rotation, so turn n on each gives the same song. It
    // comes once in the plain marker shape and once in the real shape.
    for (size_t turn = 0; turn < DemoStation::songs().size(); ++turn) {
        SCOPED_TRACE(DemoStation::songs()[turn].sid);
        m_station.setRealShapes(false);
        m_globals.channelId = "1";
        const PlaylistSong markerSong = playlist();
        lyrics();
        const QByteArray markerLyric = m_globals.lyricsText;

        m_station.setRealShapes(true);
        m_globals.channelId = "2";
        const PlaylistSong realSong = playlist();
        lyrics();
        EXPECT_TRUE(realSong.isPlayable());
        // Comparing the SongFields bases leaves out the rest of PlaylistSong, such as outcome.
        EXPECT_EQ(static_cast<const SongFields &>(realSong), static_cast<const SongFields &>(markerSong));
        EXPECT_EQ(lines(m_globals.lyricsText), lines(markerLyric));
        // A marker-shape lyric that starts with a tag must come with an [offset: header in the
        // real shape. One that does not start with a tag must come without it.
        EXPECT_TRUE(markerLyric.startsWith('[') == m_globals.lyricsText.contains("[offset:"));
    }
}

TEST_F(ServiceRequestsTest, AlbumPageGivesItsChannelOnlyOnTheAlbumSite)
{
    const DemoSong &song = DemoStation::songs().front();
    EXPECT_EQ(albumChannelId(bytes(song.album)), QByteArray::number(song.albumChannel));
    m_station.clearRequestLog();
    // This album path would leave the album site's host, so it yields an empty id and no request
    // reaches the station.
    EXPECT_EQ(albumChannelId("@127.0.0.2/subject/1/"), "");
    EXPECT_TRUE(targets().empty());
}

TEST(AlbumPageUrlTest, OnlyPagesOnTheAlbumSiteItself)
{
    ScopedEnv site("QUORIN_ALBUM_SITE", "https://music.example");
    // Only the path that starts with '/' and holds no space is joined to the site. The others
    // would extend the host name or add user information, a port or a space, and they give an
    // empty URL.
    const struct {
        QByteArray album;
        QByteArray url;
    } cases[] = {
        {"/subject/1/", "https://music.example/subject/1/"},
        {"@elsewhere.example/subject/1/", ""},
        {".elsewhere.example/subject/1/", ""},
        {":8080/subject/1/", ""},
        {"/subject/1/ spaced", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.album.toStdString());
        EXPECT_EQ(albumPageUrl(c.album), c.url);
    }
}

TEST_F(ServiceRequestsTest, BrokenAnswersGiveEmptyFields)
{
    // Each fault is set before all three fetches, and each fetch must come back with empty fields
    // rather than parts of a broken answer.
    for (Fault fault : {Fault::EmptyAnswer, Fault::ServerError, Fault::LoginPage, Fault::Garbage, Fault::MissingFields}) {
        SCOPED_TRACE(std::string(faultName(fault)));
        m_station.setFault(fault);
        m_globals.channelId = "1";
        channelInfo();
        const PlaylistSong song = playlist();
        lyrics();
        EXPECT_EQ(m_globals.channelName, "");
        EXPECT_EQ(song.title, "");
        EXPECT_EQ(song.url, "");
        EXPECT_EQ(m_globals.lyricsText, "");
    }
}

TEST_F(ServiceRequestsTest, ErrorPagesAreFailedRequests)
{
    m_globals.channelId = "1";
    // A good playlist first stores a sid and ssid, so lyrics() below has something to ask with
    // while the fault is on.
    playlist();
    for (Fault fault : {Fault::ServerError, Fault::LoginPage}) {
        SCOPED_TRACE(std::string(faultName(fault)));
        m_station.setFault(fault);
        const PlaylistSong song = playlist();
        EXPECT_FALSE(song.outcome.usable);
        EXPECT_FALSE(song.isPlayable());
        EXPECT_EQ(song.outcome.status, fault == Fault::ServerError ? 500 : 403);
        lyrics();
        EXPECT_EQ(m_globals.lyricsAnswer, "");
        EXPECT_EQ(m_globals.lyricsText, "");
    }
}

TEST_F(ServiceRequestsTest, RefusedConnectionGivesEmptyFields)
{
    // Port 1 on the loopback address refuses the connection. The override comes after apiRequest
    // was created, so this test expects the root to be read for each request.
    ScopedEnv unreachable("QUORIN_API_ROOT", "http://127.0.0.1:1");
    m_globals.channelId = "1";
    channelInfo();
    const PlaylistSong song = playlist();
    EXPECT_EQ(m_globals.channelName, "");
    EXPECT_EQ(song.title, "");
    EXPECT_EQ(song.outcome.status, 0);
    EXPECT_EQ(m_globals.songSid, "");
}

} // namespace
