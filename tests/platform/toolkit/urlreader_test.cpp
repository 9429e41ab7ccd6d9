/*
 * Tests UrlReader against a local httplib server held by LoopbackServer. The fixture registers
 * handlers for a plain body, error statuses, redirects, bodies just at and just over
 * CurlSupport::maxBodyBytes, and servers that stall or trickle. readUrl drives one read to its end
 * on a QEventLoop of its own. Every failure is expected to reach the callback as an empty byte
 * array, always from the event loop rather than inside read(). Two atomic flags are shared with
 * the server's handler threads: m_release lets stalled handlers finish, and m_arrived records that
 * a request reached the server.
 */
#include "platform/toolkit/urlreader.h"

#include "support/loopbackserver.h"
#include "support/slowlookup.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Taken from CurlSupport, so the at-limit and over-limit bodies track the reader's own limit.
constexpr qsizetype bodyLimit = CurlSupport::maxBodyBytes;

// Short limits, so the failure cases finish in a second or two.
UrlReadLimits shortLimits()
{
    UrlReadLimits limits;
    limits.connectTimeout = 2s;
    // With these values, fewer than 1 byte per second for 1 s counts as a stall. The trickle
    // handler sends 1 byte every 100 ms (10 bytes/s), so the stall rule never cuts it and only the
    // 3 s total limit ends it.
    limits.lowSpeedBytesPerSecond = 1;
    limits.stallTime = 1s;
    limits.totalTimeout = 3s;
    return limits;
}

// One read run to its end on a loop of its own; a read that never answers fails the test after 20 s.
QByteArray readUrl(const QByteArray &url, const UrlReadLimits &limits = {})
{
    UrlReader reader(limits);
    QEventLoop loop;
    // The sentinel differs from every real answer, including the empty failure answer, so it shows
    // whether the callback ran.
    QByteArray result = "no answer";
    reader.read(url, [&](const QByteArray &body) {
        result = body;
        loop.quit();
    });
    // If the callback had run inside read(), result would already have changed here, before the
    // loop ever started.
    const bool answeredInside = result != "no answer";
    // Only bounds a read that never answers; result then stays "no answer" and the caller's
    // comparison fails.
    QTimer::singleShot(20s, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(answeredInside) << "the answer must come from the loop";
    return result;
}

// A body of the given size in chunks, so its length is not announced.
void serveChunked(httplib::Response &response, size_t size)
{
    // With a chunked body no length is announced, so the reader can only find out the size by
    // counting bytes as they come.
    response.set_chunked_content_provider(
        "application/octet-stream", [size](size_t offset, httplib::DataSink &sink) {
            // Each call sends up to 64 KiB. For a body of bodyLimit + 1 bytes the last call sends
            // a single byte. If size is 0, the first chunk is empty, nothing is written and the
            // stream ends at once.
            const std::string chunk(std::min<size_t>(64 * 1024, size - offset), 'x');
            if (!chunk.empty())
                sink.write(chunk.data(), chunk.size());
            // The end is marked in the same call that writes the final bytes, so no extra empty
            // call is needed.
            if (offset + chunk.size() >= size)
                sink.done();
            return true;
        });
}

class UrlReaderTest : public testing::Test {
protected:
    UrlReaderTest()
    {
        httplib::Server &server = m_server.server();
        server.Get("/body", [](const httplib::Request &, httplib::Response &response) {
            response.set_content("cover bytes", "image/jpeg");
        });
        server.Get("/missing", [](const httplib::Request &, httplib::Response &response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        server.Get("/error", [](const httplib::Request &, httplib::Response &response) {
            response.status = 500;
            response.set_content("broken", "text/plain");
        });
        // The redirect target is built from the server's own address, so it stays on the same host
        // and port.
        server.Get("/redirect", [this](const httplib::Request &, httplib::Response &response) {
            response.set_redirect(m_server.url("/body"));
        });
        server.Get("/to-file", [](const httplib::Request &, httplib::Response &response) {
            response.set_redirect("file:///etc/passwd");
        });
        server.Get("/at-limit", [](const httplib::Request &, httplib::Response &response) {
            serveChunked(response, bodyLimit);
        });
        server.Get("/over-limit", [](const httplib::Request &, httplib::Response &response) {
            serveChunked(response, bodyLimit + 1);
        });
        server.Get("/over-limit-announced", [](const httplib::Request &, httplib::Response &response) {
            // Unlike the chunked cases, this one sends its length up front, so both ways of
            // learning the size are covered.
            response.set_content(std::string(bodyLimit + 1, 'x'), "application/octet-stream");
        });
        server.Get("/arrive", [this](const httplib::Request &, httplib::Response &response) {
            m_arrived = true;
            response.set_content("here", "text/plain");
        });
        // Holds the request for up to 10 s (1000 × 10 ms) or until m_release is set, so the reader
        // has to give up on its own.
        server.Get("/stall", [this](const httplib::Request &, httplib::Response &response) {
            waitForRelease();
            response.set_content("late", "text/plain");
        });
        server.Get("/trickle", [this](const httplib::Request &, httplib::Response &response) {
            // Not a text type: the server would compress it and hold the bytes back.
            response.set_chunked_content_provider(
                "application/octet-stream", [this](size_t, httplib::DataSink &sink) {
                    sink.write("x", 1); // fast enough for the stall limit, never done
                    std::this_thread::sleep_for(100ms);
                    // Returning false ends the chunked stream, either once the test releases it or
                    // once the client has gone.
                    return !m_release && sink.is_writable();
                });
        });
        m_server.start();
    }
    // Member objects are destroyed only after this body runs, so m_server's shutdown finds the
    // stalled handlers already released rather than waiting up to 10 s.
    ~UrlReaderTest() override { m_release = true; } // lets the stalled handlers end before the server stops

    QByteArray url(const std::string &path) const { return QByteArray::fromStdString(m_server.url(path)); }

    void waitForRelease() const
    {
        for (int i = 0; i < 1000 && !m_release; ++i)
            std::this_thread::sleep_for(10ms);
    }

    // Atomic because these flags are written on one side and read on the other, between the test
    // thread and the server's handler threads.
    std::atomic<bool> m_release{false};
    std::atomic<bool> m_arrived{false};
    // Declared after the flags, so the server is destroyed first, while the handlers it waits for
    // can still read m_release.
    LoopbackServer m_server;
};

TEST_F(UrlReaderTest, ReadsTheBody)
{
    EXPECT_EQ(readUrl(url("/body")), "cover bytes");
    EXPECT_EQ(readUrl(url("/redirect")), "cover bytes");
    // Replaces the "http" prefix with "HTTP", checking that the scheme is matched without regard
    // to case.
    EXPECT_EQ(readUrl("HTTP" + url("/body").mid(4)), "cover bytes");
    // A body of exactly the limit is accepted whole.
    EXPECT_EQ(readUrl(url("/at-limit"), shortLimits()).size(), bodyLimit);
}

TEST_F(UrlReaderTest, FailuresGiveEmptyBytes)
{
    struct Case {
        const char *name;
        QByteArray url;
    };
    // The file address, the other protocol and the redirect to a file all fail alike, so only
    // HTTP(S) bodies are ever returned.
    const Case cases[] = {
        {"404", url("/missing")},
        {"500", url("/error")},
        {"file address", "file:///etc/passwd"},
        {"other protocol", "ftp://127.0.0.1/"},
        {"no address", ""},
        {"redirect to a file", url("/to-file")},
        {"chunked body over the limit", url("/over-limit")},
        {"announced body over the limit", url("/over-limit-announced")},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_TRUE(readUrl(test.url, shortLimits()).isEmpty());
    }
}

TEST_F(UrlReaderTest, ANewReadDropsTheOneInFlight)
{
    UrlReader reader(shortLimits());
    QEventLoop loop;
    QList<QByteArray> answers;
    // The prefix would make a late answer from this dropped read visible in the list.
    reader.read(url("/stall"), [&](const QByteArray &body) { answers.append("stalled: " + body); });
    reader.read(url("/body"), [&](const QByteArray &body) {
        answers.append(body);
        loop.quit();
    });
    QTimer::singleShot(5s, &loop, &QEventLoop::quit);
    loop.exec();
    // Releasing the stalled handler lets its response go out. The second 1.5 s wait gives a
    // dropped callback time to fire, if it wrongly still could.
    m_release = true;
    QTimer::singleShot(1500ms, &loop, &QEventLoop::quit); // time for the first answer, were it still due
    loop.exec();
    EXPECT_EQ(answers, QList<QByteArray>{"cover bytes"});
}

TEST_F(UrlReaderTest, RefusedConnectionGivesEmptyBytes)
{
    // The port comes from a server already stopped when the block ends, so the connection is
    // expected to be refused.
    int port = 0;
    {
        LoopbackServer closed;
        port = closed.start();
    }
    EXPECT_TRUE(readUrl("http://127.0.0.1:" + QByteArray::number(port) + "/", shortLimits()).isEmpty());
}

TEST_F(UrlReaderTest, SlowServersAreGivenUp)
{
    for (const char *path : {"/stall", "/trickle"}) {
        SCOPED_TRACE(path);
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(readUrl(url(path), shortLimits()).isEmpty());
        // The stall handler would hold on for 10 s, while shortLimits ends a read after 3 s in
        // total, leaving room under 8 s.
        EXPECT_LT(clock.elapsed(), 8000); // a hang would take until the handler gives up, 10 s
    }
}

} // namespace

// The thread sleeps instead of running the loop, so m_arrived can turn true within the 2 s (200 ×
// 10 ms) only if read() sent the request before returning.
TEST_F(UrlReaderTest, TheRequestLeavesBeforeReadReturns)
{
    // Left to the next loop pass, it could reach the server after a request started later elsewhere, as the
    // player's for the audio after the cover's.
    UrlReader reader;
    reader.read(url("/arrive"), [](const QByteArray &) {});
    for (int i = 0; i < 200 && !m_arrived; ++i)
        std::this_thread::sleep_for(10ms); // the loop does not run meanwhile
    EXPECT_TRUE(m_arrived);
}

TEST_F(UrlReaderTest, AStalledHostLookUpHoldsNothingUp)
{
    // The host is slowLookupHost from the support header, so name resolution is what holds these
    // reads up.
    const QByteArray stalledHost = QByteArray("http://") + slowLookupHost + "/";
    {
        SCOPED_TRACE("a read dropped during the look-up");
        UrlReader reader(shortLimits());
        reader.read(stalledHost, [](const QByteArray &) {});
        QEventLoop loop;
        QTimer::singleShot(100ms, &loop, &QEventLoop::quit); // the look-up is under way
        loop.exec();
        QElapsedTimer clock;
        clock.start();
        // cancel() must return within 500 ms even though the look-up it drops is still under way.
        reader.cancel();
        EXPECT_LT(clock.elapsed(), 500);
    }
    {
        SCOPED_TRACE("a read whose look-up outlasts its connect limit");
        UrlReadLimits limits = shortLimits();
        // The 300 ms connect limit must also cover the look-up, so the read fails well within 1.5
        // s.
        limits.connectTimeout = 300ms;
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(readUrl(stalledHost, limits).isEmpty());
        EXPECT_LT(clock.elapsed(), 1500);
    }
}
