/*
 * Sends the radio service's requests over the shared request object and hands each caller its
 * answer already read into fields. Every request goes through request(), which opens the request,
 * registers the completion routine and sends it. takeAnswer() then judges the outcome and keeps
 * the body only when it is usable, so the readers get an empty text for any failed answer.
 */
#include "radio/servicerequests.h"

#include "platform/toolkit/curlsupport.h"
#include "platform/toolkit/urlreader.h"
#include "radio/cutbetween.h"
#include "radio/servicehosts.h"
#include "radio/songanswer.h"
#include "wrappers/httprequest.h"

#include <QObject>
#include <QTimer>

namespace {

struct ServiceAnswer {
    ServiceOutcome outcome;
    QByteArray text;
};

ServiceAnswer takeAnswer(HttpRequest &api)
{
    ServiceAnswer answer;
    answer.outcome.status = api.status();
    const bool success = CurlSupport::isSuccessStatus(answer.outcome.status);
    // Trimming and lowercasing make "Text/HTML; charset=utf-8" count as a page too.
    const bool htmlPage = api.responseHeader("Content-Type").trimmed().toLower().startsWith("text/html");
    answer.outcome.usable = success && !htmlPage;
    if (answer.outcome.usable)
        answer.text = api.responseText();
    return answer;
}

void request(HttpRequest &api, QObject *context, const QByteArray &pathAndQuery,
             std::function<void(const ServiceAnswer &)> done)
{
    api.open("GET", apiRoot() + pathAndQuery, true);
    // The routine holds `api` by reference, so the request object must outlive the request; `done`
    // is copied in.
    if (api.whenCompleted(context, [&api, done] { done(takeAnswer(api)); })) {
        api.send();
        return;
    }
    // No request object: a failed request all the same, reported from the loop like any other.
    QTimer::singleShot(0, context, [done] { done({}); });
}

} // namespace

bool PlaylistSong::isPlayable() const
{
    // A usable answer without a song has an empty url and so is not playable.
    return outcome.usable && CurlSupport::isHttpUrl(url);
}

void fetchChannelInfo(HttpRequest &api, QObject *context, const QByteArray &channelId,
                      std::function<void(const QByteArray &name)> done)
{
    request(api, context, "/j/v2/channel_info?id=" + channelId, [done](const ServiceAnswer &answer) {
        done(readChannelName(answer.text));
    });
}

void fetchPlaylist(HttpRequest &api, QObject *context, const QByteArray &channelId,
                   std::function<void(const PlaylistSong &song)> done)
{
    const QByteArray pathAndQuery = "/j/v2/playlist?channel=" + channelId
                                    + "&kbps=128&client=s%3Amainsite%7Cy%3A3.0"
                                      "&app_name=radio_website&version=100&type=n";
    request(api, context, pathAndQuery, [done](const ServiceAnswer &answer) {
        // The outcome travels with the fields so that the caller can tell why no song came.
        done(PlaylistSong{readPlaylistSong(answer.text), answer.outcome});
    });
}

void fetchLyrics(HttpRequest &api, QObject *context, const QByteArray &sid, const QByteArray &ssid,
                 std::function<void(const LyricsAnswer &lyrics)> done)
{
    request(api, context, "/j/v2/lyric?sid=" + sid + "&ssid=" + ssid, [done](const ServiceAnswer &answer) {
        // On a failed request both the raw answer and the lyric are empty.
        done({answer.text, readLyric(answer.text)});
    });
}

// The id is whatever stands between the page's first "cid=" and the "&amp" after it.
void fetchAlbumChannelId(const QByteArray &songAlbum, UrlReader &reader, std::function<void(const QByteArray &)> done)
{
    // An empty address fails in the reader, so the answer still comes from the loop.
    reader.read(albumPageUrl(songAlbum), [done](const QByteArray &page) { done(cutBetween(page, "cid=", "&amp")); });
}
