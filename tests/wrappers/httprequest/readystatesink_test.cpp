/*
 * Unit tests for ReadyStateSink's dispatch surface: QueryInterface, the reference count that all
 * sinks share through the static sinkRefCount, the type-information methods, and Invoke. Invoke
 * hands one record of its arguments to the single static handler. noteRecord copies that record
 * into g_seen while the call is in progress, and TearDown clears both the handler and g_seen so
 * each test starts without either.
 */
#include "wrappers/readystatesink.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// What the handler saw of the last record, copied while the record was valid.
struct SeenRecord {
    const ReadyStateSink *sink;
    qint32 memberId;
    QUuid interfaceId;
    quint32 locale;
    quint16 flags;
    qsizetype parameterCount;
    bool outSlotsNull;
};
// Stays empty when the handler never ran.
std::optional<SeenRecord> g_seen;

void noteRecord(const ReadyStateSink::InvokeRecord *record)
{
    // outSlotsNull is true only when the result, exception-info and argument-error pointers are
    // all null.
    g_seen = SeenRecord{record->sink,
                        record->memberId,
                        *record->interfaceId,
                        record->locale,
                        record->flags,
                        record->parameters->size(),
                        !record->result && !record->exceptionInfo && !record->argumentError};
}

class ReadyStateSinkTest : public testing::Test {
protected:
    void TearDown() override
    {
        ReadyStateSink::setReadyStateHandler(nullptr);
        g_seen.reset();
    }

    // A new sink for each test, a member of the fixture.
    ReadyStateSink m_sink;
};

TEST_F(ReadyStateSinkTest, QueryInterfaceAnswersOnlyTheDispatchInterface)
{
    const struct {
        const char *name;
        QUuid interfaceId;
        qint32 result;
        bool answered;
    } cases[] = {
        {"IDispatch", IID_IDispatch, ComResult::Ok, true},
        {"IUnknown", IID_IUnknown, ComResult::NoInterface, false},
        {"another interface", QUuid(0x12345678, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), ComResult::NoInterface,
         false},
    };
    // The sentinel's address is not null, so a refused query must actively write null into object.
    int sentinel = 0;
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        void *object = &sentinel; // anything but null, to see it overwritten
        // Read per case because an answered query adds a reference that is not released, so the
        // count carries over from one case to the next.
        const qint32 countBefore = ReadyStateSink::sinkRefCount();
        EXPECT_EQ(m_sink.QueryInterface(testCase.interfaceId, &object), testCase.result);
        EXPECT_EQ(object, testCase.answered ? &m_sink : nullptr);
        EXPECT_EQ(ReadyStateSink::sinkRefCount(), countBefore + (testCase.answered ? 1 : 0));
    }
}

TEST_F(ReadyStateSinkTest, EverySinkMovesOneCountAndNothingIsFreed)
{
    ReadyStateSink other;
    // One shared count: with before at N, the two AddRefs give N+1 and N+2, and three Releases on
    // m_sink give N+1, N and N-1, even though other made one of those AddRefs.
    const qint32 before = ReadyStateSink::sinkRefCount();
    EXPECT_EQ(m_sink.AddRef(), before + 1);
    EXPECT_EQ(other.AddRef(), before + 2);
    EXPECT_EQ(m_sink.Release(), before + 1);
    EXPECT_EQ(m_sink.Release(), before);
    EXPECT_EQ(m_sink.Release(), before - 1);
    // Still alive and answering below the starting count.
    quint32 count = 0;
    // The sink is a fixture member, so it still answers after the count drops below its start.
    EXPECT_EQ(m_sink.GetTypeInfoCount(&count), ComResult::Ok);
    EXPECT_EQ(other.AddRef(), before);
}

TEST_F(ReadyStateSinkTest, TypeInformationIsOneAndNotImplemented)
{
    quint32 count = 0;
    EXPECT_EQ(m_sink.GetTypeInfoCount(&count), ComResult::Ok);
    EXPECT_EQ(count, 1U);
    void *typeInfo = nullptr;
    // The count reports one type-information object, yet fetching it and mapping names both return
    // NotImplemented.
    EXPECT_EQ(m_sink.GetTypeInfo(0, 0, &typeInfo), ComResult::NotImplemented);
    char16_t name[] = u"Invoke";
    char16_t *names[] = {name};
    qint32 memberId = 0;
    EXPECT_EQ(m_sink.GetIDsOfNames(QUuid(), names, 1, 0, &memberId), ComResult::NotImplemented);
}

TEST_F(ReadyStateSinkTest, InvokeHandsItsArgumentsToTheHandler)
{
    // With no handler installed, Invoke still reports Ok and records nothing.
    EXPECT_EQ(m_sink.Invoke(0, 0x0400, 1), ComResult::Ok) << "without a handler";
    EXPECT_FALSE(g_seen);

    ReadyStateSink::setReadyStateHandler(&noteRecord);
    // Member 5, locale 0x0400 and flags 1 must come back unchanged. The interface id is null,
    // there are no parameters and the out slots are null.
    EXPECT_EQ(m_sink.Invoke(5, 0x0400, 1), ComResult::Ok);
    ASSERT_TRUE(g_seen);
    EXPECT_EQ(g_seen->sink, &m_sink);
    EXPECT_EQ(g_seen->memberId, 5);
    EXPECT_TRUE(g_seen->interfaceId.isNull());
    EXPECT_EQ(g_seen->locale, 0x0400U);
    EXPECT_EQ(g_seen->flags, 1U);
    EXPECT_EQ(g_seen->parameterCount, 0);
    EXPECT_TRUE(g_seen->outSlotsNull);
}

} // namespace
