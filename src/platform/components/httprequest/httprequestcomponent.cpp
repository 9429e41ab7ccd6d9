/*
 * Serves scripts as the platform's HTTP request object on top of an HttpSession. open stores the
 * method and URL and clears the per-request headers and logins, while the user agent, proxy,
 * timeouts and certificate carry over from one open to the next. send copies the stored request
 * with its body and either runs it at once or hands it to m_driver, whose callback collects the
 * answer. Either way finishExchange stores the answer and moves readyState to Received, when there
 * is an answer, and then to Completed. Each readyState change calls the script's handler and then
 * emits readyStateChanged, which waitForResponse listens for. m_exchangeCount lets a queued
 * failure report see that a newer open, abort or destruction has come since.
 */
#include "platform/components/httprequest/httprequestcomponent.h"
#include "platform/components/componentvocabulary.h"

#include "platform/automation/automationobject.h"
#include "platform/automation/componentregistry.h"
#include "platform/components/httprequest/bodytext.h"
#include "platform/components/httprequest/statusphrase.h"
#include "platform/toolkit/curlmultidriver.h"

#include <QByteArrayView>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace {

// The platform object's own user agent: servers answer us as they answered it.
constexpr char defaultUserAgent[] = "Mozilla/4.0 (compatible; Win32; WinHttp.WinHttpRequest.5)";

// Invoke's arguments for an event: the default member, the user's locale, called as a method.
constexpr int dispIdValue = 0;
constexpr int localeUserDefault = 0x0400;
constexpr int dispatchMethod = 1;

using enum ReadyState::Value;

// An HTTP token (RFC 9110): what a method or a header name may consist of.
bool isToken(QByteArrayView text)
{
    constexpr QByteArrayView symbols("!#$%&'*+-.^_`|~");
    const auto isTokenChar = [&](char c) {
        // Setting bit 0x20 turns an upper-case ASCII letter into its lower-case form ('A', 0x41,
        // becomes 'a', 0x61), so one range checks both cases. No other byte lands in a to z.
        const char lower = static_cast<char>(c | 0x20);
        return (c >= '0' && c <= '9') || (lower >= 'a' && lower <= 'z') || symbols.contains(c);
    };
    // Empty text is not a token.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

// A value with one of these would let a caller smuggle further header lines into the request.
bool hasLineBreak(QByteArrayView text)
{
    return text.contains('\r') || text.contains('\n') || text.contains('\0');
}

QByteArrayView nameOfLine(QByteArrayView line)
{
    // Text before the first colon, trimmed. Without a colon, indexOf gives -1, which max raises to
    // 0, so the name is empty.
    return line.first(std::max<qsizetype>(line.indexOf(':'), 0)).trimmed();
}

// The value of the first "Name: value" line of headers with that name, in any case.
QByteArray headerValue(const QByteArray &headers, QByteArrayView name)
{
    for (qsizetype from = 0; from < headers.size();) {
        // The last line may lack a CRLF; it then runs to the end of the headers.
        qsizetype end = headers.indexOf("\r\n", from);
        if (end < 0)
            end = headers.size();
        const QByteArrayView line = QByteArrayView(headers).sliced(from, end - from);
        if (line.contains(':') && nameOfLine(line).compare(name, Qt::CaseInsensitive) == 0)
            return line.sliced(line.indexOf(':') + 1).trimmed().toByteArray();
        // Past the CRLF. Once end is the size, from goes past it and the loop ends.
        from = end + 2;
    }
    return {};
}

std::optional<QByteArray> bodyBytes(const QVariant &body)
{
    // An invalid variant means no body at all, which is kept apart from an empty one.
    if (!body.isValid())
        return std::nullopt;
    if (body.typeId() == QMetaType::QByteArray)
        return body.toByteArray();
    // Anything that is not a byte array is sent as its string form in UTF-8.
    return body.toString().toUtf8();
}

} // namespace

HttpRequestComponent::HttpRequestComponent(QObject *parent)
    : QObject(parent)
{
    m_request.userAgent = defaultUserAgent;
}

HttpRequestComponent::~HttpRequestComponent()
{
    stopTransfer();
}

void HttpRequestComponent::open(const QString &method, const QString &url, bool async)
{
    // Cancels a running transfer and outdates any queued failure report from the previous
    // exchange.
    stopTransfer();
    m_async = async;
    m_answer.reset();
    m_request.method = method.toUtf8();
    m_request.url = url.toUtf8();
    m_request.headers.clear();
    m_request.serverLogin.reset();
    m_request.proxyLogin.reset();
    // A method that is not a token, or a URL that is not HTTP, leaves the object unopened, so a
    // later send fails.
    m_opened = isToken(m_request.method) && CurlSupport::isHttpUrl(m_request.url);
    setReadyState(m_opened ? Opened : Uninitialized);
}

void HttpRequestComponent::send(const QVariant &body)
{
    // A ready-state handler that sends again from inside a send gets nothing.
    if (m_sending)
        return;
    // Status, headers and body read empty until this exchange answers.
    m_answer.reset();
    if (!m_opened) {
        // An asynchronous caller waits for readyState 4, so it hears of the failure too.
        if (m_async)
            failLater();
        return;
    }
    // A copy, so the body does not stay in m_request for the next send.
    HttpSession::Request request = m_request;
    request.body = bodyBytes(body);
    // Set before readyState changes, so a handler that sends again is turned away.
    m_sending = true;
    setReadyState(Sending);
    if (m_async)
        startTransfer(request);
    else
        finishExchange(m_session.perform(request));
}

void HttpRequestComponent::startTransfer(const HttpSession::Request &request)
{
    const auto finished = [this](CURLcode result) { finishExchange(m_session.collect(result)); };
    if (m_session.prepare(request) && m_driver.start(m_session.handle(), finished, m_session.deadline()))
        return;
    // Failing to prepare or to start is reported like an unopened send, from the event loop.
    failLater();
}

void HttpRequestComponent::failLater()
{
    // Set so that waitForResponse waits for the report and a repeated send is refused until it
    // comes.
    m_sending = true;
    // Reported from the loop, as an asynchronous caller expects, unless a newer exchange came first.
    const quint64 exchange = ++m_exchangeCount;
    QMetaObject::invokeMethod(
        this, [this, exchange] {
            if (exchange == m_exchangeCount && m_sending)
                finishExchange(std::nullopt);
        },
        Qt::QueuedConnection);
}

void HttpRequestComponent::finishExchange(std::optional<HttpSession::Answer> answer)
{
    // Cleared before the state changes, so a handler may open and send again.
    m_sending = false;
    m_answer = std::move(answer);
    if (m_answer) {
        // From here on the URL option reads the URL the answer gives.
        m_request.url = m_answer->url;
        // A failed exchange skips Received and goes straight to Completed, with status reading 0.
        setReadyState(Received);
    }
    setReadyState(Completed);
}

void HttpRequestComponent::stopTransfer()
{
    // Always incremented, so any pending failLater report is dropped.
    ++m_exchangeCount;
    // Only an asynchronous exchange can still be running here; a synchronous one has finished
    // before send returned.
    if (m_async && m_sending) {
        m_driver.cancel(m_session.handle());
        m_sending = false;
    }
}

bool HttpRequestComponent::waitForResponse(int timeoutSeconds)
{
    // For a synchronous or finished exchange the answer is already settled and this returns at
    // once.
    if (m_async && m_sending) {
        QEventLoop loop;
        connect(this, &HttpRequestComponent::readyStateChanged, &loop, [&loop](int state) {
            if (state == Completed)
                loop.quit();
        });
        // A negative timeout waits with no limit. When the timer ends the wait, the transfer keeps
        // running and the result reads false.
        if (timeoutSeconds >= 0)
            QTimer::singleShot(std::chrono::seconds(timeoutSeconds), &loop, &QEventLoop::quit);
        loop.exec();
    }
    return m_answer.has_value();
}

void HttpRequestComponent::abort()
{
    stopTransfer();
    m_answer.reset();
    m_opened = false;
    // Back to the state of a new object, so send fails until the next open.
    setReadyState(Uninitialized);
}

QVariant HttpRequestComponent::option(int index) const
{
    switch (index) {
    case UserAgentOption:
        return QString::fromUtf8(m_request.userAgent);
    case UrlOption:
        return QString::fromUtf8(m_request.url);
    default:
        return {};
    }
}

bool HttpRequestComponent::setOption(int index, const QVariant &value)
{
    // Every value is read through its string form in UTF-8.
    const QByteArray text = value.toString().toUtf8();
    switch (index) {
    case UserAgentOption:
        if (hasLineBreak(text))
            return false;
        m_request.userAgent = text;
        return true;
    case UrlOption:
        if (!CurlSupport::isHttpUrl(text))
            return false;
        m_request.url = text;
        return true;
    default:
        return false;
    }
}

void HttpRequestComponent::setProxy(int setting, const QString &server, const QString &bypass)
{
    using Mode = HttpSession::Proxy::Mode;
    // 0 returns the proxy to its defaults, 1 forces a direct connection and 2 names a server and
    // bypass list. Other values leave the setting as it is.
    switch (setting) {
    case 0:
        m_request.proxy = {};
        break;
    case 1:
        m_request.proxy = {Mode::Direct, {}, {}};
        break;
    case 2:
        m_request.proxy = {Mode::Named, server.toUtf8(), bypass.toUtf8()};
        break;
    default:
        break;
    }
}

void HttpRequestComponent::setCredentials(const QString &user, const QString &password, int flags)
{
    const HttpSession::Login login{user.toUtf8(), password.toUtf8()};
    // Flags 0 and 1 choose the server or the proxy login; any other value is ignored.
    if (flags == 0)
        m_request.serverLogin = login;
    else if (flags == 1)
        m_request.proxyLogin = login;
}

void HttpRequestComponent::setRequestHeader(const QString &name, const QString &value)
{
    const QByteArray nameBytes = name.toUtf8();
    const QByteArray valueBytes = value.toUtf8();
    if (!isToken(nameBytes) || hasLineBreak(valueBytes))
        return;
    // A header set again under any case of its name replaces the earlier one, so the last value
    // wins.
    m_request.headers.removeIf([&](const QByteArray &line) {
        return nameOfLine(line).compare(nameBytes, Qt::CaseInsensitive) == 0;
    });
    m_request.headers.append(nameBytes + ": " + valueBytes);
}

QString HttpRequestComponent::getResponseHeader(const QString &name) const
{
    return m_answer ? QString::fromUtf8(headerValue(m_answer->headers, name.toUtf8())) : QString();
}

QString HttpRequestComponent::getAllResponseHeaders() const
{
    return m_answer ? QString::fromUtf8(m_answer->headers) : QString();
}

void HttpRequestComponent::setTimeouts(int resolveMs, int connectMs, int sendMs, int receiveMs)
{
    // Stored in the order resolve, connect, send, receive, in milliseconds.
    m_request.timeouts = {resolveMs, connectMs, sendMs, receiveMs};
}

void HttpRequestComponent::setClientCertificate(const QString &certificate)
{
    m_request.clientCertificate = certificate.toUtf8();
}

// Accepted so scripts can call it; the policy has no effect.
void HttpRequestComponent::setAutoLogonPolicy(int /*policy*/) {}

int HttpRequestComponent::status() const
{
    return m_answer ? m_answer->status : 0;
}

QString HttpRequestComponent::statusText() const
{
    if (!m_answer)
        return {};
    // An answer whose status line carries no reason gets the standard phrase for its status.
    return QString::fromUtf8(m_answer->statusText.isEmpty() ? standardReasonPhrase(m_answer->status)
                                                            : m_answer->statusText);
}

QString HttpRequestComponent::responseText() const
{
    // The body is decoded by the charset of the answer's own Content-Type.
    return m_answer ? bodyText(m_answer->body, headerValue(m_answer->headers, "Content-Type")) : QString();
}

QByteArray HttpRequestComponent::responseBody() const
{
    return m_answer ? m_answer->body : QByteArray();
}

QVariant HttpRequestComponent::responseStream() const
{
    return m_answer ? QVariant(m_answer->body) : QVariant();
}

void HttpRequestComponent::setReadyState(int state)
{
    // A repeated state is not reported. Each send still reports Sending, because the state stood
    // at Opened or Completed before.
    if (state == m_readyState)
        return;
    m_readyState = state;
    if (m_onReadyStateChange) {
        // The script's handler is called through Invoke as a method on its default member, before
        // the signal, so a waitForResponse loop quits only after the handler has run.
        AutomationObject::borrow(m_onReadyStateChange)
            .call("Invoke", {dispIdValue, localeUserDefault, dispatchMethod});
    }
    emit readyStateChanged(state);
}

void registerHttpRequestComponent()
{
    // Each creation under the request ProgID gets a new instance carrying the default user agent.
    ComponentRegistry::add(ProgId::httpRequest, [] { return new HttpRequestComponent; });
}
