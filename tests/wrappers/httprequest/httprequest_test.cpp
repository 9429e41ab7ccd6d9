/*
 * Tests the HttpRequest wrapper against a loopback server that answers a real GET, so the text,
 * status, header, body and stream readers can be checked together. A request to a port with
 * nothing listening then shows that a failed send clears the earlier answer. A RecordingRequest
 * registered under its prog id is used as the request object, so each wrapper call can be compared
 * with the member name, argument kinds and defaults it reaches. Other cases count apartment
 * entries and exits across copies and re-creation, and check that each instance has its own
 * ready-state sink while the handler installed last serves all of them.
 */
#include "wrappers/httprequest.h"

#include "platform/automation/comapartment.h"
#include "platform/automation/componentregistry.h"
#include "platform/components/httprequest/httprequestcomponent.h"

#include "recordingrequest.h"
#include "support/loopbackserver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

const QByteArray gbkGreeting = "\xC4\xE3\xBA\xC3"; // 你好 in GBK
// Used only where the test never reaches the network: after the request object is released, or
// with open alone.
const QByteArray unusedUrl = "http://127.0.0.1:9/";

// Fields copied out of the handler's record during the call, since the record itself is not kept.
struct HandledCall {
    int handler;
    const ReadyStateSink *sink;
    qint32 memberId;
    quint16 flags;
};
std::vector<HandledCall> g_handled;

// The template argument tags which installed handler ran, so the tests can tell noteCall<1> from
// noteCall<2> in g_handled.
template <int Handler> void noteCall(const ReadyStateSink::InvokeRecord *record)
{
    g_handled.push_back({Handler, record->sink, record->memberId, record->flags});
}

// Reads the request object's onreadystatechange property; qobject_cast yields null when that
// property holds no ReadyStateSink.
const ReadyStateSink *sinkOf(const HttpRequest &request)
{
    return qobject_cast<const ReadyStateSink *>(
        request.requestObject().readObject("onreadystatechange").object());
}

// Returns the port a loopback server took; the server object is destroyed on return, and the tests
// use the port as one with nothing listening.
int closedPort()
{
    LoopbackServer server;
    return server.start();
}

class HttpRequestTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Registered before each test so createRequest can build both the real component and the
        // recorder by prog id.
        registerHttpRequestComponent();
        ComponentRegistry::add(RecordingRequest::progId, [] { return new RecordingRequest; });
    }
    void TearDown() override
    {
        // The ready-state handler is static, so clearing it here keeps a handler from one test
        // from firing in the next.
        ReadyStateSink::setReadyStateHandler(nullptr);
        g_handled.clear();
    }
};

TEST_F(HttpRequestTest, TheProgramsRequestGivesTheAnswerAsText)
{
    LoopbackServer server;
    // Two Set-Cookie lines let allResponseHeaders be checked for keeping both, in order.
    server.server().Get("/hello", [](const httplib::Request &, httplib::Response &response) {
        response.set_header("Set-Cookie", "a=1");
        response.set_header("Set-Cookie", "b=2");
        response.set_content(gbkGreeting.toStdString(), "text/plain; charset=GBK");
    });
    server.start();
    const QByteArray url = QByteArray::fromStdString(server.url("/hello"));

    HttpRequest request;
    request.open("GET", url);
    request.send();
    // The body bytes are decoded through the charset named in Content-Type, while responseBody and
    // the stream return the raw bytes unchanged.
    EXPECT_EQ(request.responseText(), "你好");
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.statusText(), "OK");
    EXPECT_EQ(request.responseBody(), gbkGreeting);
    EXPECT_EQ(request.responseStream().asBytes(), gbkGreeting);
    // The lower-case name still finds the Content-Type header set by set_content.
    EXPECT_EQ(request.responseHeader("content-type"), "text/plain; charset=GBK");
    EXPECT_TRUE(request.allResponseHeaders().contains("Set-Cookie: a=1\r\nSet-Cookie: b=2\r\n"));
    EXPECT_EQ(request.currentUrl(), url);
    EXPECT_TRUE(request.waitForResponse());
    EXPECT_EQ(request.readyState(), 4);

    // A failure after it leaves nothing of that answer.
    request.open("GET", "http://127.0.0.1:" + QByteArray::number(closedPort()) + "/");
    // The same wrapper is reused, so every reader below must show nothing left from the first
    // answer.
    request.send();
    EXPECT_EQ(request.responseText(), "");
    EXPECT_EQ(request.status(), 0);
    EXPECT_EQ(request.allResponseHeaders(), "");
    EXPECT_TRUE(request.responseBody().isEmpty());
    EXPECT_FALSE(request.waitForResponse());
}

TEST_F(HttpRequestTest, WithoutARequestObjectEverythingIsEmpty)
{
    HttpRequest request;
    // The unknown prog id makes creation fail; the message below states what must happen to the
    // existing object.
    EXPECT_FALSE(request.createRequest("No.Such.Object"));
    EXPECT_FALSE(request.requestObject().isEmpty()) << "a failed create keeps the old object";
    // From here on no request object exists, so each call returns an empty string, zero or false
    // rather than reaching the network.
    request.releaseRequest();
    request.open("GET", unusedUrl);
    request.send();
    EXPECT_EQ(request.responseText(), "");
    EXPECT_EQ(request.status(), 0);
    EXPECT_EQ(request.currentUrl(), "");
    EXPECT_FALSE(request.waitForResponse());
    EXPECT_TRUE(request.option(1, 5).isEmpty());
}

TEST_F(HttpRequestTest, PassesDefaultsAndValuesInTheirKinds)
{
    // Expected lists show the defaults the wrapper fills in: method GET, async false, wait
    // time-out 100, proxy setting 2, empty bypass and credential flags 0. When option is given a
    // value, it writes only the first of integer, text, bytes or variant and then reads the option
    // back.
    const struct {
        const char *name;
        std::function<void(HttpRequest &)> action;
        QStringList expected;
    } cases[] = {
        {"open without a method",
         [](HttpRequest &r) { r.open("http://x/"); },
         {"Open(QString GET, QString http://x/, bool false)"}},
        {"open with everything",
         [](HttpRequest &r) { r.open("POST", "http://x/", true); },
         {"Open(QString POST, QString http://x/, bool true)"}},
        {"send without a body", [](HttpRequest &r) { r.send(); }, {"Send()"}},
        {"send with a body", [](HttpRequest &r) { r.send(AutomationVariant("a=1")); }, {"Send(QString a=1)"}},
        {"waitForResponse without a time-out",
         [](HttpRequest &r) { r.waitForResponse(); },
         {"WaitForResponse(int 100)"}},
        {"option without a value only reads", [](HttpRequest &r) { r.option(5); }, {"Option(int 5)"}},
        {"option writes the integer before the text",
         [](HttpRequest &r) { r.option(5, 7, "seven"); },
         {"setOption(int 5, int 7)", "Option(int 5)"}},
        {"option writes the text when no integer is given",
         [](HttpRequest &r) { r.option(5, std::nullopt, "seven", "bytes"); },
         {"setOption(int 5, QString seven)", "Option(int 5)"}},
        {"option writes bytes as a byte array",
         [](HttpRequest &r) { r.option(5, std::nullopt, std::nullopt, "ab", AutomationVariant(1)); },
         {"setOption(int 5, QByteArray ab)", "Option(int 5)"}},
        {"option writes a variant last",
         [](HttpRequest &r) {
             // Only the variant is given here, so it is the value written, kept as a bool.
             r.option(5, std::nullopt, std::nullopt, std::nullopt, AutomationVariant(true));
         },
         {"setOption(int 5, bool true)", "Option(int 5)"}},
        {"currentUrl reads option 1", [](HttpRequest &r) { r.currentUrl(); }, {"Option(int 1)"}},
        {"setProxy without a setting",
         [](HttpRequest &r) { r.setProxy("proxy:8080"); },
         {"SetProxy(int 2, QString proxy:8080, QString )"}},
        {"setProxy with a setting",
         [](HttpRequest &r) { r.setProxy(1, "", "a;b"); },
         {"SetProxy(int 1, QString , QString a;b)"}},
        {"setCredentials without flags",
         [](HttpRequest &r) { r.setCredentials("user", "pw"); },
         {"SetCredentials(QString user, QString pw, int 0)"}},
        {"setBrowserHeaders",
         [](HttpRequest &r) { r.setBrowserHeaders("http://ref/"); },
         {"SetRequestHeader(QString Accept, QString */*)",
          "SetRequestHeader(QString Accept-Language, QString zh_cn)",
          "SetRequestHeader(QString Referer, QString http://ref/)",
          "SetRequestHeader(QString Content-Type, QString application/x-www-form-urlencoded)"}},
        {"setRange",
         [](HttpRequest &r) { r.setRange("bytes=0-9"); },
         {"SetRequestHeader(QString Range, QString bytes=0-9)"}},
        {"setCookieHeader",
         [](HttpRequest &r) { r.setCookieHeader("a=1;"); },
         {"SetRequestHeader(QString Cookie, QString a=1;)"}},
        {"setTimeouts in order",
         [](HttpRequest &r) { r.setTimeouts(1, 2, 3, 4); },
         {"SetTimeouts(int 1, int 2, int 3, int 4)"}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new wrapper per case gives a new recorder, so its calls hold only what this one action
        // produced.
        HttpRequest request;
        ASSERT_TRUE(request.createRequest(RecordingRequest::progId));
        auto *recorder = qobject_cast<RecordingRequest *>(request.requestObject().object());
        ASSERT_NE(recorder, nullptr);
        testCase.action(request);
        EXPECT_EQ(recorder->calls, testCase.expected);
    }
}

TEST_F(HttpRequestTest, OnlyTheCreatingInstanceLeavesTheApartment)
{
    // Counts are read first because other tests move these totals too.
    const int entered = ComApartment::initializeCount();
    const int left = ComApartment::uninitializeCount();
    {
        HttpRequest request;
        EXPECT_EQ(ComApartment::initializeCount(), entered + 1);
        {
            // The copy shares the request object and must neither enter nor leave the apartment.
            const HttpRequest copy(request);
            EXPECT_EQ(copy.requestObject().object(), request.requestObject().object());
        }
        EXPECT_EQ(ComApartment::initializeCount(), entered + 1);
        EXPECT_EQ(ComApartment::uninitializeCount(), left);
        EXPECT_FALSE(request.requestObject().isEmpty());
        request.createRequest();
    }
    // By the end of the scope, after createRequest and destruction, both counts are 2 above their
    // starting values, so every entry is matched by an exit and the copy's destruction added none.
    EXPECT_EQ(ComApartment::initializeCount(), entered + 2);
    EXPECT_EQ(ComApartment::uninitializeCount(), left + 2);
}

TEST_F(HttpRequestTest, TheLastHandlerServesEverySink)
{
    HttpRequest first;
    HttpRequest second;
    // The handler is static, so the second installation replaces the first for both sinks.
    first.setReadyStateHandler(&noteCall<1>);
    second.setReadyStateHandler(&noteCall<2>);
    const ReadyStateSink *firstSink = sinkOf(first);
    const ReadyStateSink *secondSink = sinkOf(second);
    ASSERT_NE(firstSink, nullptr);
    ASSERT_NE(secondSink, nullptr);
    EXPECT_NE(firstSink, secondSink);

    // Opening moves the ready state from 0 to 1 without touching the network.
    first.open("GET", unusedUrl);
    second.open("GET", unusedUrl);
    ASSERT_EQ(g_handled.size(), 2U);
    EXPECT_EQ(g_handled[0].handler, 2);
    EXPECT_EQ(g_handled[0].sink, firstSink);
    EXPECT_EQ(g_handled[1].handler, 2);
    EXPECT_EQ(g_handled[1].sink, secondSink);
    // The notification arrives as member 0 with flags 1.
    EXPECT_EQ(g_handled[0].memberId, 0);
    EXPECT_EQ(g_handled[0].flags, 1U);

    // A second call keeps the sink's identity.
    first.setReadyStateHandler(&noteCall<1>);
    EXPECT_EQ(sinkOf(first), firstSink);
}

TEST_F(HttpRequestTest, ACopySharesTheSinkBeyondTheOriginal)
{
    auto original = std::make_unique<HttpRequest>();
    original->setReadyStateHandler(&noteCall<1>);
    const ReadyStateSink *sink = sinkOf(*original);
    // The copy shares the request object and its sink, so resetting the original must leave the
    // sink attached.
    const HttpRequest copy(*original);
    original.reset();

    // Open is called directly on the automation object, with async false, to raise the ready-state
    // change through the copy alone.
    copy.requestObject().call("Open", {"GET", unusedUrl, false});
    ASSERT_EQ(g_handled.size(), 1U);
    EXPECT_EQ(g_handled[0].sink, sink);
}

} // namespace
