#include "radio/songanswer.h"

#include "platform/toolkit/curlsupport.h"
#include "radio/cutbetween.h"
#include "radio/jsonstring.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <optional>

namespace {

// Qt's JSON reader refuses nesting deeper than 1024 levels with an error of its own, so a hostile answer
// cannot run its recursion off the stack; such an answer takes the marker path, which does not recurse.
std::optional<QJsonDocument> parseJson(QByteArrayView answer)
{
    QJsonParseError error;
    QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(answer.data(), answer.size()), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document;
}

QByteArray textOf(const QJsonValue &value)
{
    if (value.isDouble()) // integers come back from the variant without a fraction or an exponent
        return value.toVariant().toString().toUtf8();
    QString text = value.toString();
    // As the decoder of cut values does: a NUL would cut the text short where it is passed on.
    text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    return text.toUtf8();
}

QByteArray textOf(const QJsonObject &object, const char *key)
{
    return textOf(object.value(QLatin1StringView(key)));
}

// A value cut from an answer that is not JSON, with its string escapes decoded.
QByteArray cutField(QByteArrayView answer, const char *left, const char *right)
{
    return decodeJsonString(cutBetween(answer, left, right));
}

// Each marker searches the whole answer, so in a playlist of several songs every field is the first
// song's; the right markers name the key the service writes next.
SongFields cutPlaylistSong(QByteArrayView answer)
{
    SongFields song;
    song.albumTitle = cutField(answer, "\"albumtitle\":\"", "\",\"url");
    song.title = cutField(answer, "\"title\":\"", "\",\"sid");
    song.artist = cutField(answer, "\"artist\":\"", "\",\"is_royal");
    song.url = cutField(answer, "\"url\":\"", "\",\"file_ext");
    song.picture = cutField(answer, "\"picture\":\"", "\",\"update_time");
    song.sid = cutField(answer, "\"sid\":\"", "\",\"sha256");
    song.ssid = cutField(answer, "\"ssid\":\"", "\",\"title");
    song.kbps = cutField(answer, "\"kbps\":\"", "\",\"available_formats");
    song.album = cutField(answer, "\"album\":\"", "\",\"ssid");
    return song;
}

SongFields songOf(const QJsonObject &item)
{
    SongFields song;
    song.albumTitle = textOf(item, "albumtitle");
    song.title = textOf(item, "title");
    song.artist = textOf(item, "artist");
    song.url = textOf(item, "url");
    song.picture = textOf(item, "picture");
    song.sid = textOf(item, "sid");
    song.ssid = textOf(item, "ssid");
    song.kbps = textOf(item, "kbps");
    song.album = textOf(item, "album");
    return song;
}

} // namespace

SongFields readPlaylistSong(QByteArrayView answer)
{
    const std::optional<QJsonDocument> json = parseJson(answer);
    if (!json)
        return cutPlaylistSong(answer);
    const QJsonArray items = json->object().value(QLatin1StringView("song")).toArray();
    for (const QJsonValue &item : items) {
        const QJsonObject song = item.toObject();
        if (CurlSupport::isHttpUrl(textOf(song, "url")))
            return songOf(song);
    }
    return {};
}

QByteArray readChannelName(QByteArrayView answer)
{
    const std::optional<QJsonDocument> json = parseJson(answer);
    if (!json)
        return cutField(answer, "\"name\":\"", "\",\"cover");
    const QJsonValue data = json->object().value(QLatin1StringView("data"));
    const QJsonValue channels = data.toObject().value(QLatin1StringView("channels"));
    return textOf(channels.toArray().at(0).toObject(), "name");
}

QByteArray readLyric(QByteArrayView answer)
{
    const std::optional<QJsonDocument> json = parseJson(answer);
    if (!json)
        return cutField(answer, "\"lyric\":\"", "\",\"name");
    return textOf(json->object(), "lyric");
}
