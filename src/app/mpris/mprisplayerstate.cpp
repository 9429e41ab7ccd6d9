/*
 * Conversions between the player's values and MPRIS's, shared by the service and the adaptors: the
 * track id and metadata map, the lyric text the desktop may get, times in microseconds, and the
 * volume slider's scale. The functions keep no state; each result depends only on its arguments.
 */
#include "app/mpris/mprisplayerstate.h"

#include "platform/components/componentvocabulary.h"
#include "platform/toolkit/curlsupport.h"

#include <QDBusObjectPath>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The volume slider's range, which the conversions below clamp to.
constexpr int sliderMinimum = 1;
constexpr int sliderMaximum = 100;

// Numbered rather than named after the sid: a sid may be empty or hold anything an answer put there, and
// the same song played twice is two tracks to the desktop.
QDBusObjectPath trackId(quint64 trackNumber)
{
    // Track number 0 means nothing has played yet, and MPRIS reserves the NoTrack path for that.
    if (trackNumber == 0)
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    // For example, the third song gives /org/quorin/track/3.
    return QDBusObjectPath(QStringLiteral("/org/quorin/track/%1").arg(trackNumber));
}

} // namespace

bool streamIsLoaded(int playState)
{
    return playState == PlayState::Paused || playState == PlayState::Playing || playState == PlayState::Buffering;
}

qlonglong microseconds(double seconds)
{
    // The limit is divided before it becomes a double, so seconds * 1e6 stays below qlonglong's
    // maximum; NaN, 0 and -1 give 0, while 1.5 gives 1500000.
    constexpr double largest = static_cast<double>(std::numeric_limits<qlonglong>::max() / 1'000'000);
    if (!std::isfinite(seconds) || seconds <= 0 || seconds >= largest)
        return 0;
    return static_cast<qlonglong>(seconds * 1e6);
}

QVariantMap trackMetadata(const MprisTrack &track, quint64 trackNumber)
{
    QVariantMap metadata;
    metadata.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId(trackNumber)));
    // With no song, the map carries only the NoTrack id.
    if (trackNumber == 0)
        return metadata;
    metadata.insert(QStringLiteral("xesam:title"), QString::fromUtf8(track.title));
    // xesam:artist is a list of strings in the xesam vocabulary, so the single artist goes in a
    // list of one.
    metadata.insert(QStringLiteral("xesam:artist"), QStringList{QString::fromUtf8(track.artist)});
    if (!track.album.isEmpty())
        metadata.insert(QStringLiteral("xesam:album"), QString::fromUtf8(track.album));
    if (CurlSupport::isHttpUrl(track.coverUrl))
        metadata.insert(QStringLiteral("mpris:artUrl"), QString::fromUtf8(track.coverUrl));
    if (!track.lyrics.isEmpty())
        metadata.insert(QStringLiteral("xesam:asText"), QString::fromUtf8(track.lyrics));
    return metadata;
}

QByteArray desktopLyrics(QByteArrayView lyric)
{
    // The "no lyrics" placeholder and oversized text both give an empty result, and the caller
    // treats that the same as a song without lyrics.
    if (lyric == "暂无歌词" || lyric.size() > maxDesktopLyricsBytes)
        return {};
    // For example, "a\r\nb" becomes "a\nb".
    return lyric.toByteArray().replace("\r\n", "\n");
}

double volumeFromSlider(int position)
{
    return position / static_cast<double>(sliderMaximum);
}

int sliderFromVolume(double volume)
{
    if (!std::isfinite(volume))
        return sliderMinimum;
    // For example, 0.005 rounds to 1, 0.0 rounds to 0 and is raised to 1, and 2.0 is cut to 1.0
    // and gives 100.
    const long scaled = std::lround(std::clamp(volume, 0.0, 1.0) * sliderMaximum);
    return std::clamp(static_cast<int>(scaled), sliderMinimum, sliderMaximum);
}
