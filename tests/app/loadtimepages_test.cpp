#include "app/loadtimepages.h"
#include "platform/components/mediaplayer/mpvlibrary.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

QImage drawn(const QString &text)
{
    QLabel label(text);
    label.resize(200, 40);
    return label.grab().toImage();
}

// Only pages the files hold unchanged are given back: the program (the toolkit, the player's library
// with its dependencies) goes on working as before, and its resident memory is smaller.
TEST(LoadTimePagesTest, GivesPagesBackAndTheProgramRunsOn)
{
    const MpvLibrary *mpv = MpvLibrary::instance();
    ASSERT_NE(mpv, nullptr);
    const QImage before = drawn(QStringLiteral("夜航船 Quorin"));
    const qint64 resident = residentKiB();

    releaseLoadTimePages();
    EXPECT_LT(residentKiB(), resident);

    EXPECT_EQ(drawn(QStringLiteral("夜航船 Quorin")), before);
    EXPECT_EQ(QRegularExpression(QStringLiteral("(\\d+)Kbps")).match(QStringLiteral("128Kbps")).captured(1),
              QStringLiteral("128"));
    mpv_handle *core = mpv->create();
    ASSERT_NE(core, nullptr);
    EXPECT_GE(mpv->setOptionString(core, "vid", "no"), 0);
    EXPECT_GE(mpv->initialize(core), 0);
    mpv->terminateDestroy(core);
}

} // namespace
