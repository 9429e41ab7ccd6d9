/*
 * Checks the pure functions that turn player state into what the desktop media-player interface
 * receives: loaded-ness, track metadata, microseconds, desktop lyric text and volume mapping. Each
 * test feeds a table or a single example through one function and compares each result with the
 * value written beside its input, so a failing row prints that input.
 */
#include "app/mpris/mprisplayerstate.h"

#include <QDBusObjectPath>
#include <QStringList>

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace {

TEST(MprisPlayerStateTest, LoadedStreamFollowsThePlayerState)
{
    // Among the listed states only 2, 3 and 6 count as loaded; the rows check both answers,
    // including 8, 9 and 10 above them.
    const std::pair<int, bool> rows[] = {{0, false}, {1, false}, {2, true},   {3, true},
                                         {6, true},  {9, false}, {10, false}, {8, false}};
    for (const auto &[state, loaded] : rows)
        EXPECT_EQ(streamIsLoaded(state), loaded) << state;
}

TEST(MprisPlayerStateTest, MetadataCarriesTheSongAndItsLyrics)
{
    const MprisTrack track{"歌名", "歌手", "专辑", "http://c/p.png", "[00:01.00]第一行\n[00:02.00]第二行"};
    // Index 3 becomes the last element of the track id path. The track gives no duration, so no
    // length key may appear.
    const QVariantMap metadata = trackMetadata(track, 3);
    EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(), "/org/quorin/track/3");
    EXPECT_EQ(metadata.value("xesam:title").toString(), QStringLiteral("歌名"));
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{QStringLiteral("歌手")});
    EXPECT_EQ(metadata.value("xesam:album").toString(), QStringLiteral("专辑"));
    EXPECT_EQ(metadata.value("mpris:artUrl").toString(), "http://c/p.png");
    EXPECT_EQ(metadata.value("xesam:asText").toString(),
              QStringLiteral("[00:01.00]第一行\n[00:02.00]第二行"));
    EXPECT_FALSE(metadata.contains("mpris:length"));
}

TEST(MprisPlayerStateTest, WhatTheDesktopCannotUseIsLeftOut)
{
    // The desktop opens the cover address itself: a file or another scheme from an answer never reaches it.
    for (const char *cover : {"file:///dev/zero", "ftp://c/p.png", "/home/u/p.png", ""}) {
        // Every cover in the loop fails the scheme check, and album and lyrics are empty. Each of
        // these is dropped from the map rather than sent empty, while the title stays.
        const QVariantMap metadata = trackMetadata({"T", "A", "", cover, ""}, 1);
        EXPECT_FALSE(metadata.contains("mpris:artUrl")) << cover;
        EXPECT_FALSE(metadata.contains("xesam:asText"));
        EXPECT_FALSE(metadata.contains("xesam:album"));
        EXPECT_EQ(metadata.value("xesam:title").toString(), "T");
    }
    // The scheme check ignores case: an upper-case HTTPS cover is kept exactly as written.
    EXPECT_EQ(trackMetadata({"T", "A", "", "HTTPS://c/p.png", ""}, 1).value("mpris:artUrl").toString(),
              "HTTPS://c/p.png");
    // Nothing played yet.
    const QVariantMap none = trackMetadata({}, 0);
    // An empty track at index 0 yields a map holding only the track id, and that id is the
    // interface's NoTrack path rather than one built from the index.
    EXPECT_EQ(none.keys(), QStringList{"mpris:trackid"});
    EXPECT_EQ(none.value("mpris:trackid").value<QDBusObjectPath>().path(),
              "/org/mpris/MediaPlayer2/TrackList/NoTrack");
}

TEST(MprisPlayerStateTest, TimesBecomeMicrosecondsWhenTheyMakeSense)
{
    // 185.5 s gives 185 500 000 µs. Negative, infinite, NaN and too-large input all give 0; 1e300
    // s would be 1e306 µs, far past a 64-bit count, so it is not converted.
    const std::pair<double, qlonglong> cases[] = {{185.5, 185'500'000},
                                                  {0.0, 0},
                                                  {-3.0, 0},
                                                  {1e300, 0},
                                                  {std::numeric_limits<double>::infinity(), 0},
                                                  {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto &[seconds, expected] : cases)
        EXPECT_EQ(microseconds(seconds), expected) << seconds;
}

TEST(MprisPlayerStateTest, LyricBecomesTextWithNewlineLineBreaks)
{
    // A field of exactly maxDesktopLyricsBytes is kept whole; one byte more yields an empty text,
    // not a cut one.
    const QByteArray atCap(maxDesktopLyricsBytes, 'a');
    // CRLF becomes LF, but a backslash-r backslash-n typed as text stays. A field with no time
    // tag, and an empty field, both give empty text.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"[00:01.00]AC/DC\r\n[00:02.00]歌", "[00:01.00]AC/DC\n[00:02.00]歌"},
        {"[00:01.00]one\n[00:02.00]a\\r\\nb", "[00:01.00]one\n[00:02.00]a\\r\\nb"},
        {"暂无歌词", ""},
        {"", ""},
        {atCap, atCap},
        {atCap + "a", ""},
    };
    for (const auto &[field, text] : cases)
        EXPECT_EQ(desktopLyrics(field), text) << field.left(60).constData();
}

TEST(MprisPlayerStateTest, VolumeMapsToTheSliderBothWays)
{
    EXPECT_DOUBLE_EQ(volumeFromSlider(37), 0.37);
    // Back from volume, results stay within 1 to 100: 0, negatives, 0.004 and NaN give 1, while
    // 2.5 and 0.996 give 100, so the slider never reaches 0.
    const std::pair<double, int> cases[] = {
        {0.37, 37}, {1.0, 100}, {0.0, 1},     {2.5, 100},
        {-1.0, 1},  {0.004, 1}, {0.996, 100}, {std::numeric_limits<double>::quiet_NaN(), 1}};
    for (const auto &[volume, slider] : cases)
        EXPECT_EQ(sliderFromVolume(volume), slider) << volume;
}

} // namespace
