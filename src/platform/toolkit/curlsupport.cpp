#include "platform/toolkit/curlsupport.h"

namespace {

constexpr long maxRedirects = 10;

bool startsWithNoCase(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() && text.first(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

// CURLOPT_MAXFILESIZE only knows an announced length; a chunked or compressed answer is stopped here.
size_t appendWithinCap(char *data, size_t size, size_t count, void *userData)
{
    auto *body = static_cast<QByteArray *>(userData);
    const size_t length = size * count;
    if (length > static_cast<size_t>(CurlSupport::maxBodyBytes - body->size()))
        return 0; // tells curl to abort with a write error
    body->append(data, static_cast<qsizetype>(length));
    return length;
}

} // namespace

bool CurlSupport::isHttpUrl(QByteArrayView url)
{
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

namespace {

// curl_global_init is not thread-safe in general; doing it once here, on first use, keeps that rule.
bool curlInitialised()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

} // namespace

CurlEasyHandle CurlSupport::makeEasyHandle()
{
    return curlInitialised() ? CurlEasyHandle(curl_easy_init()) : CurlEasyHandle();
}

CurlMultiHandle CurlSupport::makeMultiHandle()
{
    return curlInitialised() ? CurlMultiHandle(curl_multi_init()) : CurlMultiHandle();
}

void CurlSupport::applySafeDefaults(CURL *handle)
{
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    // curl looks host names up on a thread of its own and, when a transfer is dropped or times out during
    // the look-up, would join that thread on ours: a stalled DNS server would then freeze the window, or
    // hold up the exit, for as long as the system's look-up takes. This lets the thread finish alone.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
}

void CurlSupport::collectBodyInto(CURL *handle, QByteArray *body)
{
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendWithinCap);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, body);
}
