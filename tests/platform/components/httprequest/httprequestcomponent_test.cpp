/*
 * Tests HttpRequestComponent, which is opened with a method, an address and an optional
 * asynchronous flag, given headers, credentials, timeouts and a proxy, then sent, after which its
 * status, status text, response in text, bytes and stream form, headers and readyState can be
 * read. The fixture starts a loopback httplib server with one route for each behaviour;
 * HangingListener, RawReplyServer and a slow look-up host stand for connections that hang,
 * hand-written replies and stalled name resolution. A successful exchange reports readyState 1 to
 * 4 in order, through the readyStateChanged signal and through an onreadystatechange sink object;
 * asynchronous exchanges end from the Qt event loop. The last test checks how bodyText decodes a
 * body by the charset of its content type.
 */
#include "platform/components/httprequest/httprequestcomponent.h"
#include "platform/components/httprequest/bodytext.h"
#include "platform/components/httprequest/httpsession.h"

#include "hanginglistener.h"
#include "rawreplyserver.h"
#include "support/loopbackserver.h"
#include "support/slowlookup.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

const QByteArray gbkChinese = "\xD6\xD0\xCE\xC4"; // 中文 in GBK

QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

// A port on 127.0.0.1 where nothing listens any more.
int closedPort()
{
    // start gives the port; the server is destroyed on return, so a connect to that port is
    // refused.
    LoopbackServer server;
    return server.start();
}

// Notes the component's readyState each time the component calls it.
class StateRecorder : public QObject {
    Q_OBJECT

public:
    explicit StateRecorder(const HttpRequestComponent *request)
        : m_request(request)
    {
    }
    // The component calls Invoke on its sink at each change; the arguments go unused and the state
    // is read back from the component itself.
    Q_INVOKABLE int Invoke(int, int, int)
    {
        states.push_back(m_request->readyState());
        return 0;
    }

    std::vector<int> states;

private:
    const HttpRequestComponent *m_request;
};

class HttpRequestComponentTest : public testing::Test {
protected:
    void SetUp() override
    {
        httplib::Server &server = m_server.server();
        server.Get("/hello", [](const httplib::Request &, httplib::Response &response) {
            // Two Set-Cookie calls give two header lines, which getAllResponseHeaders must keep
            // apart.
            response.set_header("Set-Cookie", "a=1; path=/");
            response.set_header("Set-Cookie", "b=2");
            response.set_header("X-Custom", "yes");
            response.set_content("Hello", "text/plain");
        });
        server.Get("/gbk", [](const httplib::Request &, httplib::Response &response) {
            response.set_content(gbkChinese.toStdString(), "text/plain; charset=GBK");
        });
        server.Get("/fail", [](const httplib::Request &, httplib::Response &response) {
            response.status = 500;
            response.set_content("oops", "text/plain");
        });
        server.Get("/port", [](const httplib::Request &request, httplib::Response &response) {
            response.set_content(std::to_string(request.remote_port), "text/plain");
        });
        server.Get("/agent", [](const httplib::Request &request, httplib::Response &response) {
            response.set_content(request.get_header_value("User-Agent"), "text/plain");
        });
        server.Get("/private", [](const httplib::Request &request, httplib::Response &response) {
            // Only this exact Authorization value is let in; any other request gets 401 and a
            // Basic challenge.
            if (request.get_header_value("Authorization") == "Basic dXNlcjpwdw==") { // user:pw
                response.set_content("welcome", "text/plain");
                return;
            }
            response.status = 401;
            response.set_header("WWW-Authenticate", "Basic realm=\"quorin\"");
        });
        // What a proxy is asked for: the whole address as the request target.
        server.Get("http://.*", [](const httplib::Request &request, httplib::Response &response) {
            // For an absolute-form request target, path holds the whole address, so the reply
            // names what the proxy was asked for.
            response.set_content("proxied " + request.path, "text/plain");
        });
        server.Get("/redirect", [this](const httplib::Request &, httplib::Response &response) {
            response.set_redirect(m_server.url("/hello"));
        });
        server.Get("/to-file", [](const httplib::Request &, httplib::Response &response) {
            // Redirects to a file address, which the client must not follow.
            response.set_redirect("file:///etc/passwd");
        });
        const auto echo = [](const httplib::Request &request, httplib::Response &response) {
            // Echoes the method, the X-Test and X-Evil headers and the body, joined by "|", so one
            // reply shows all of them.
            response.set_content(request.method + "|" + request.get_header_value("X-Test") + "|" +
                                     request.get_header_value("X-Evil") + "|" + request.body,
                                 "text/plain");
        };
        server.Post("/echo", echo);
        server.Put("/echo", echo);
        server.Get("/cap", [](const httplib::Request &, httplib::Response &response) {
            // Exactly maxBodyBytes, the largest body the session takes.
            response.set_content(std::string(HttpSession::maxBodyBytes, 'x'), "application/octet-stream");
        });
        server.Get("/over-cap", [](const httplib::Request &, httplib::Response &response) {
            response.set_content(std::string(HttpSession::maxBodyBytes + 1, 'x'),
                                 "application/octet-stream");
        });
        server.Get("/over-cap-chunked", [](const httplib::Request &, httplib::Response &response) {
            // Chunked with no length: 1 MiB chunks are written until the offset passes
            // maxBodyBytes, so the body ends up to one chunk over the cap and only counting the
            // bytes can catch it.
            response.set_chunked_content_provider("application/octet-stream",
                                                  [](size_t offset, httplib::DataSink &sink) {
                                                      static const std::string chunk(1 << 20, 'x');
                                                      if (offset > size_t(HttpSession::maxBodyBytes)) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      return sink.write(chunk.data(), chunk.size());
                                                  });
        });
        server.Get("/latin1", [](const httplib::Request &, httplib::Response &response) {
            response.set_content("caf\xE9", "text/plain; charset=ISO-8859-1");
        });
        // Answers after 1.5 s of silence.
        server.Get("/slow", [](const httplib::Request &, httplib::Response &response) {
            std::this_thread::sleep_for(1500ms);
            response.set_content("slow", "text/plain");
        });
        // Says nothing until the test ends (at most 10 s), then answers: a request that waited for it
        // shows a missing time-out as a 200.
        server.Get("/stall", [this](const httplib::Request &, httplib::Response &response) {
            // At most 1000 waits of 10 ms, that is 10 s, ended early once TearDown sets the flag.
            for (int i = 0; i < 1000 && !m_releaseStall; ++i)
                std::this_thread::sleep_for(10ms);
            response.set_content("late", "text/plain");
        });
        m_server.start();
    }

    // Releases the stalled handler so the server can finish its work and stop.
    void TearDown() override { m_releaseStall = true; }

    QString url(const std::string &path) const { return qs(m_server.url(path)); }

    void get(HttpRequestComponent &request, const std::string &path) const
    {
        // open without the asynchronous flag, so send returns only after the exchange is over.
        request.open(QStringLiteral("GET"), url(path));
        request.send();
    }

    // Atomic because the handler reads it on the server's thread while TearDown writes it on the
    // test's thread.
    std::atomic<bool> m_releaseStall = false;
    LoopbackServer m_server;
};

TEST_F(HttpRequestComponentTest, GivesStatusBodyAndHeaderLines)
{
    HttpRequestComponent request;
    get(request, "/hello");

    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.statusText(), "OK");
    EXPECT_EQ(request.responseText(), "Hello");
    EXPECT_EQ(request.responseBody(), "Hello");
    EXPECT_EQ(request.responseStream().toByteArray(), "Hello");
    // Header names are looked up without regard to case.
    EXPECT_EQ(request.getResponseHeader(QStringLiteral("x-CUSTOM")), "yes");
    EXPECT_EQ(request.getResponseHeader(QStringLiteral("X-Missing")), "");
    EXPECT_TRUE(request.waitForResponse());
    EXPECT_EQ(request.readyState(), 4);

    const QString headers = request.getAllResponseHeaders();
    EXPECT_TRUE(headers.contains("Set-Cookie: a=1; path=/\r\n")) << headers.toStdString();
    EXPECT_TRUE(headers.contains("Set-Cookie: b=2\r\n")) << headers.toStdString();
    EXPECT_TRUE(headers.contains("X-Custom: yes\r\n")) << headers.toStdString();
    // The header block keeps only header lines, each ending in CRLF, with no status line and no
    // closing blank line.
    EXPECT_FALSE(headers.contains("HTTP/")) << "no status line";
    EXPECT_TRUE(headers.endsWith("\r\n"));
    EXPECT_FALSE(headers.contains("\r\n\r\n")) << "no blank line";
}

TEST_F(HttpRequestComponentTest, DecodesTheBodyByTheAnswersCharset)
{
    HttpRequestComponent request;
    get(request, "/gbk");
    EXPECT_EQ(request.responseText(), QStringLiteral("中文"));
    // responseBody keeps the raw GBK bytes while responseText decodes them.
    EXPECT_EQ(request.responseBody(), gbkChinese);
}

TEST_F(HttpRequestComponentTest, ReadsADeclaredCharsetOfAnyKind)
{
    HttpRequestComponent request;
    get(request, "/latin1");
    EXPECT_EQ(request.responseText(), QStringLiteral("café"));
}

TEST_F(HttpRequestComponentTest, EachPhaseKeepsItsOwnTimeLimit)
{
    const HangingListener hanging;
    ASSERT_NE(hanging.port(), 0);
    const struct {
        const char *name;
        // The limits are resolve, connect, send and receive in milliseconds, in the order the
        // binding below unpacks them; 0 is no limit.
        HttpSession::Timeouts limits;
        QString url;
        int status;
        // Bounds of the time the exchange takes, generous enough for a busy machine.
        std::chrono::milliseconds atLeast;
        std::chrono::milliseconds below;
    } cases[] = {
        // Merged into one stall limit, the longer send limit used to let the silence through; looked at
        // once a second, the limit used to act as 1.2 s, and not at all on the event loop.
        {"a receive limit cuts a silent answer", {0, 60'000, 30'000, 300}, url("/stall"), 0, 300ms, 1s},
        // The short send limit used to cut the wait for the answer.
        {"no receive limit waits for a slow answer", {0, 60'000, 500, 0}, url("/slow"), 200, 1500ms, 5s},
        // curl's own connect limit cannot serve without a resolve limit, as it covers the look-up too.
        {"a connect limit cuts a connection that hangs",
         {0, 300, 0, 0},
         QStringLiteral("http://127.0.0.1:%1/").arg(hanging.port()),
         0,
         300ms,
         1s},
        // Ending it must not wait for the look-up that is still running.
        {"a resolve limit cuts a stalled look-up",
         {300, 60'000, 30'000, 30'000},
         QStringLiteral("http://%1/").arg(slowLookupHost),
         0,
         300ms,
         1s},
    };
    // Every case runs both synchronously and asynchronously, and each must keep the same timing
    // bounds.
    for (const bool async : {false, true}) {
        for (const auto &testCase : cases) {
            SCOPED_TRACE(testCase.name);
            SCOPED_TRACE(async ? "asynchronous" : "synchronous");
            HttpRequestComponent request;
            const auto &[resolve, connect, send, receive] = testCase.limits;
            request.setTimeouts(resolve, connect, send, receive);
            QElapsedTimer clock;
            clock.start();
            request.open(QStringLiteral("GET"), testCase.url, async);
            request.send();
            // Lets an asynchronous exchange end before the readings; a synchronous one has ended
            // already.
            request.waitForResponse(10);
            const std::chrono::milliseconds took(clock.elapsed());
            EXPECT_EQ(request.readyState(), 4);
            EXPECT_EQ(request.status(), testCase.status);
            EXPECT_GE(took, testCase.atLeast);
            EXPECT_LT(took, testCase.below);
        }
    }
}

TEST_F(HttpRequestComponentTest, AConnectionWithoutAConnectLimitIsWaitedFor)
{
    // A connect limit of 0 used to be curl's own of 300 s; neither that nor the other phases' limits may
    // end a connection still being made.
    const HangingListener hanging;
    ASSERT_NE(hanging.port(), 0);
    HttpRequestComponent request;
    // Only the connect phase could end this wait, and its limit is 0, so the other 200 ms limits
    // must not end it.
    request.setTimeouts(200, 0, 200, 200);
    request.open(QStringLiteral("GET"), QStringLiteral("http://127.0.0.1:%1/").arg(hanging.port()), true);
    request.send();
    EXPECT_FALSE(request.waitForResponse(1));
    // Still sent and waiting for the connection after the wait.
    EXPECT_EQ(request.readyState(), 2);
}

TEST_F(HttpRequestComponentTest, SpeaksOnlyHttp11)
{
    // Over HTTP/2 the header names come in lower case, so a caller looking for "Set-Cookie" as servers
    // write it would find nothing, and the status line has no phrase. curl offers HTTP/2 in the TLS hello,
    // which is plain bytes; this server reads it and answers nothing.
    const RawReplyServer tlsServer("");
    ASSERT_NE(tlsServer.port(), 0);
    HttpRequestComponent request;
    request.open(QStringLiteral("GET"), QStringLiteral("https://127.0.0.1:%1/").arg(tlsServer.port()));
    request.send();
    const QByteArray hello = tlsServer.received();
    // Protocol names in the hello are length-prefixed: 8 before the eight characters of http/1.1
    // and 2 before h2.
    EXPECT_TRUE(hello.contains("\x08http/1.1")) << hello.toHex().toStdString();
    EXPECT_FALSE(hello.contains("\x02h2")) << hello.toHex().toStdString();
    // The server never answers the hello, so no status comes.
    EXPECT_EQ(request.status(), 0);
}

TEST_F(HttpRequestComponentTest, AStatusLineWithoutAPhraseGetsTheStandardOne)
{
    const RawReplyServer noPhrase("HTTP/1.1 404\r\nContent-Length: 2\r\n\r\nno");
    ASSERT_NE(noPhrase.port(), 0);
    HttpRequestComponent request;
    request.open(QStringLiteral("GET"), QStringLiteral("http://127.0.0.1:%1/").arg(noPhrase.port()));
    request.send();
    EXPECT_EQ(request.status(), 404);
    // The status line has no phrase; statusText supplies the standard one for 404.
    EXPECT_EQ(request.statusText(), "Not Found");
}

TEST_F(HttpRequestComponentTest, AnErrorStatusIsAnAnswer)
{
    HttpRequestComponent request;
    get(request, "/fail");
    EXPECT_EQ(request.status(), 500);
    EXPECT_EQ(request.statusText(), "Internal Server Error");
    EXPECT_EQ(request.responseText(), "oops");
    // An error status is still a complete answer, so waitForResponse succeeds.
    EXPECT_TRUE(request.waitForResponse());
}

TEST_F(HttpRequestComponentTest, AFailedRequestLeavesNoAnswerBehind)
{
    // The length is given because the reply holds a zero byte that would otherwise end the
    // literal.
    const RawReplyServer garbage(QByteArray("\x00\xff\xfe\x01 no HTTP here\r\n\r\n", 20));
    ASSERT_NE(garbage.port(), 0);
    const struct {
        const char *name;
        QString url;
    } cases[] = {
        {"refused connection", QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())},
        {"answer that is not HTTP", QStringLiteral("http://127.0.0.1:%1/").arg(garbage.port())},
        {"announced body over the cap", url("/over-cap")},
        {"chunked body over the cap", url("/over-cap-chunked")},
        {"stalled server", url("/stall")},
        {"file address", QStringLiteral("file:///etc/passwd")},
        {"redirect to a file address", url("/to-file")},
        {"other scheme", QStringLiteral("ftp://127.0.0.1/")},
    };
    HttpRequestComponent request;
    // Half-second limits keep the stalled case short.
    request.setTimeouts(500, 500, 500, 500);
    for (const auto &failure : cases) {
        SCOPED_TRACE(failure.name);
        get(request, "/hello");
        // Each failure follows a success on the same object, so the checks show the failure clears
        // the earlier answer instead of keeping it.
        ASSERT_EQ(request.status(), 200);

        request.open(QStringLiteral("GET"), failure.url);
        request.send();
        EXPECT_EQ(request.status(), 0);
        EXPECT_EQ(request.statusText(), "");
        EXPECT_EQ(request.responseText(), "");
        EXPECT_TRUE(request.responseBody().isEmpty());
        EXPECT_FALSE(request.responseStream().isValid());
        EXPECT_EQ(request.getAllResponseHeaders(), "");
        EXPECT_EQ(request.getResponseHeader(QStringLiteral("X-Custom")), "");
        EXPECT_FALSE(request.waitForResponse());
    }
}

TEST_F(HttpRequestComponentTest, TakesABodyUpToTheCap)
{
    HttpRequestComponent request;
    get(request, "/cap");
    EXPECT_EQ(request.status(), 200);
    // A body of exactly maxBodyBytes is taken whole; the over-cap cases above fail with one byte
    // more.
    EXPECT_EQ(request.responseBody().size(), HttpSession::maxBodyBytes);
}

TEST_F(HttpRequestComponentTest, KeepsItsConnectionAcrossRequests)
{
    HttpRequestComponent request;
    get(request, "/port");
    // /port echoes the client's port; the same port on the second request shows the connection was
    // kept.
    const QString firstPort = request.responseText();
    get(request, "/port");
    EXPECT_FALSE(firstPort.isEmpty());
    EXPECT_EQ(request.responseText(), firstPort);
}

TEST_F(HttpRequestComponentTest, SendsMethodHeadersAndBody)
{
    HttpRequestComponent request;
    request.open(QStringLiteral("POST"), url("/echo"));
    request.setRequestHeader(QStringLiteral("X-Test"), QStringLiteral("1"));
    request.setRequestHeader(QStringLiteral("x-test"), QStringLiteral("2"));
    request.setRequestHeader(QStringLiteral("X-Evil"), QStringLiteral("a\r\nX-Test: 3"));
    request.send(QByteArray("raw"));
    // The second X-Test, in other case, replaced the first, and the X-Evil value holding CRLF was
    // left out whole, so no third X-Test got in.
    EXPECT_EQ(request.responseText(), "POST|2||raw");

    // A new open forgets the headers of the last request.
    request.open(QStringLiteral("PUT"), url("/echo"));
    // The headers set for the POST were not carried into this PUT.
    request.send(QStringLiteral("文字"));
    EXPECT_EQ(request.responseText(), "PUT|||文字");

    request.open(QStringLiteral("BAD METHOD"), url("/echo"));
    request.send();
    // A method holding a space is refused and no status comes.
    EXPECT_EQ(request.status(), 0);
}

TEST_F(HttpRequestComponentTest, OptionsGiveTheAddressThatAnswered)
{
    HttpRequestComponent request;
    get(request, "/redirect");
    EXPECT_EQ(request.responseText(), "Hello");
    // After the redirect the URL option gives the address that answered, not the one opened.
    EXPECT_EQ(request.option(HttpRequestComponent::UrlOption).toString(), url("/hello"));

    // A file address is refused and the option keeps its value; an http address is taken, and send
    // uses it without a new open.
    EXPECT_FALSE(request.setOption(HttpRequestComponent::UrlOption, QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(request.option(HttpRequestComponent::UrlOption).toString(), url("/hello"));
    EXPECT_TRUE(request.setOption(HttpRequestComponent::UrlOption, url("/fail")));
    request.send();
    EXPECT_EQ(request.status(), 500);

    // An unknown option number gives no value and cannot be set.
    EXPECT_FALSE(request.option(7).isValid());
    EXPECT_FALSE(request.setOption(7, 1));

    EXPECT_TRUE(request.option(HttpRequestComponent::UserAgentOption).toString().contains("WinHttp"));
    // A user agent holding CRLF is refused; a plain one is sent as given.
    EXPECT_FALSE(request.setOption(HttpRequestComponent::UserAgentOption, QStringLiteral("a\r\nX-Evil: 1")));
    EXPECT_TRUE(request.setOption(HttpRequestComponent::UserAgentOption, QStringLiteral("Agent/1")));
    get(request, "/agent");
    EXPECT_EQ(request.responseText(), "Agent/1");
}

TEST_F(HttpRequestComponentTest, CredentialsLastUntilTheNextOpen)
{
    HttpRequestComponent request;
    get(request, "/private");
    // Without credentials the private route answers 401.
    EXPECT_EQ(request.status(), 401);

    request.open(QStringLiteral("GET"), url("/private"));
    request.setCredentials(QStringLiteral("user"), QStringLiteral("pw"));
    request.send();
    EXPECT_EQ(request.responseText(), "welcome");

    get(request, "/private");
    // The open in get drops the credentials, so the private route refuses again.
    EXPECT_EQ(request.status(), 401);
}

TEST_F(HttpRequestComponentTest, GoesThroughTheProxyItIsGiven)
{
    // The fixture's own server acts as the proxy, through its absolute-form route.
    const QString proxy = QStringLiteral("127.0.0.1:%1").arg(m_server.port());
    const QString proxied = "proxied " + url("/hello");
    const struct {
        const char *name;
        int setting;
        QString bypass;
        QString expected;
    } cases[] = {
        {"named proxy", 2, QString(), proxied},
        {"host on the bypass list", 2, QStringLiteral("localhost;127.0.0.1"), QStringLiteral("Hello")},
        {"direct", 1, QString(), QStringLiteral("Hello")},
        {"unknown setting keeps the last", 7, QString(), QStringLiteral("Hello")},
    };
    HttpRequestComponent request;
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Setting 2 names a proxy, 1 goes direct, and 7 is ignored, so the last case keeps the
        // direct setting of the case before it; the cases depend on this order.
        request.setProxy(testCase.setting, proxy, testCase.bypass);
        get(request, "/hello");
        EXPECT_EQ(request.responseText(), testCase.expected);
    }
}

TEST_F(HttpRequestComponentTest, ReportsEachReadyStateChangeToItsSink)
{
    HttpRequestComponent request;
    auto recorder = std::make_unique<StateRecorder>(&request);
    // The sink goes in through the onreadystatechange property; its Invoke is then called at each
    // change.
    ASSERT_TRUE(request.setProperty("onreadystatechange", QVariant::fromValue<QObject *>(recorder.get())));

    get(request, "/hello");
    EXPECT_EQ(recorder->states, (std::vector<int>{1, 2, 3, 4}));

    recorder->states.clear();
    request.open(QStringLiteral("GET"), qs("http://127.0.0.1:" + std::to_string(closedPort()) + "/"));
    request.send();
    request.abort();
    // The refused connection reports 1 and 2, then 4 for the failure, and abort adds 0.
    EXPECT_EQ(recorder->states, (std::vector<int>{1, 2, 4, 0}));

    recorder.reset();
    // Destroying the sink clears the property, and later requests still run with no sink.
    EXPECT_EQ(request.onReadyStateChange(), nullptr);
    get(request, "/hello");
    EXPECT_EQ(request.status(), 200);
}

TEST_F(HttpRequestComponentTest, AsynchronousExchangeEndsFromTheLoop)
{
    HttpRequestComponent request;
    std::vector<int> states;
    QEventLoop loop;
    // Each state is noted, and the loop ends at 4, the end of the exchange.
    QObject::connect(&request, &HttpRequestComponent::readyStateChanged, &loop, [&](int state) {
        states.push_back(state);
        if (state == 4)
            loop.quit();
    });
    const auto waitForTheEnd = [&] {
        // A cap of 5 s ends the loop if state 4 never comes.
        QTimer::singleShot(5s, &loop, &QEventLoop::quit);
        loop.exec();
    };

    // send() returns before the exchange has even begun; a new open drops that exchange.
    request.open(QStringLiteral("GET"), url("/gbk"), true);
    request.send();
    EXPECT_EQ(request.readyState(), 2);
    request.open(QStringLiteral("GET"), url("/hello"), true);
    request.send();
    waitForTheEnd();
    // The dropped first exchange reports only 1 and 2; the second runs through 1 to 4.
    EXPECT_EQ(states, (std::vector<int>{1, 2, 1, 2, 3, 4}));
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.responseText(), "Hello");

    // Nothing to send still ends, from the loop, so a caller waiting for readyState 4 hears of it.
    states.clear();
    request.open(QStringLiteral("GET"), QStringLiteral("file:///etc/passwd"), true);
    request.send();
    // The file address is refused at send, which reports 0 at once, while 4 comes only later from
    // the loop.
    EXPECT_EQ(states, std::vector<int>{0});
    waitForTheEnd();
    EXPECT_EQ(states, (std::vector<int>{0, 4}));
    EXPECT_EQ(request.status(), 0);
}

TEST(BodyTextTest, DecodesByTheCharsetOfTheContentType)
{
    const QString chinese = QStringLiteral("中文");
    const struct {
        const char *contentType;
        QByteArray body;
        QString expected;
    } cases[] = {
        {"text/plain; charset=GBK", gbkChinese, chinese},
        {"text/html; Charset=\"gb2312\"", gbkChinese, chinese},
        {"application/json;charset=GB18030", gbkChinese, chinese},
        {"application/json", chinese.toUtf8(), chinese},
        {"", chinese.toUtf8(), chinese},
        {"text/plain; charset=x-unknown", chinese.toUtf8(), chinese},
        {"text/plain", "\xFFok", QStringLiteral("\uFFFDok")},
        {"text/plain; charset=gbk", gbkChinese + "\xFF", chinese + QStringLiteral("\uFFFD")},
        {"text/plain; charset=gbk", gbkChinese + "\xD6", chinese + QStringLiteral("\uFFFD")},
        {"text/plain; charset=big5", "\xA4\xA4\xA4\xE5", chinese},
        {"text/plain; charset=Shift_JIS", "\x93\xFA\x96\x7B", QStringLiteral("日本")},
        {"text/plain; charset=shift_jis", "\xA0ok", QStringLiteral("\uFFFDok")},
        {"text/plain", gbkChinese, chinese},
        {"text/plain; charset=x-unknown", gbkChinese, chinese},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.contentType);
        SCOPED_TRACE(testCase.body.toHex().toStdString());
        EXPECT_EQ(bodyText(testCase.body, testCase.contentType), testCase.expected);
    }
}

} // namespace

#include "httprequestcomponent_test.moc"
