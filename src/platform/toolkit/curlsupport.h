#pragma once

#include <curl/curl.h>

#include <QByteArray>
#include <QByteArrayView>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Owners of libcurl's handles.
struct CurlEasyDeleter {
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};
struct CurlMultiDeleter {
    void operator()(CURLM *multi) const { curl_multi_cleanup(multi); }
};
struct CurlSlistDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using CurlEasyHandle = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlMultiHandle = std::unique_ptr<CURLM, CurlMultiDeleter>;
using CurlHeaderList = std::unique_ptr<curl_slist, CurlSlistDeleter>;

// The moment a transfer is to be given up, for limits that curl's own options cannot express. It is asked
// again after each turn of curl, as the answer may move on with the transfer (a peer that speaks again
// earns more time); nothing means no limit for now.
using CurlDeadline = std::function<std::optional<std::chrono::steady_clock::time_point>()>;

namespace CurlSupport {

// True when the address starts with "http://" or "https://" (letters in any case). Nothing else may reach
// curl or the player: a service answer could otherwise make us read local files or speak other protocols.
bool isHttpUrl(QByteArrayView url);
// True for an HTTP status of the 2xx class.
constexpr bool isSuccessStatus(long status)
{
    return status >= 200 && status <= 299;
}

// The most body bytes any answer may bring, so a hostile server cannot fill the memory.
inline constexpr qsizetype maxBodyBytes = 16 * 1024 * 1024;

// A new easy or multi handle, or null. Process-wide set-up runs once, on first use.
CurlEasyHandle makeEasyHandle();
CurlMultiHandle makeMultiHandle();

// Settings every request of ours shares: http and https only (also behind redirects), redirects followed
// up to a limit, TLS peers and hosts verified, no signals (we are a GUI thread), and a transfer that is
// dropped while its host name is still being looked up does not wait for the look-up.
void applySafeDefaults(CURL *handle);

// Makes the handle append the body it receives to `body`, which must outlive the transfer, and give the
// transfer up once the body would pass maxBodyBytes.
void collectBodyInto(CURL *handle, QByteArray *body);

} // namespace CurlSupport
