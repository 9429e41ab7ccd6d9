/*
 * Reads and writes the Player section of the player choices file: the channel id and name, the
 * volume and the play-at-start flag. A missing or malformed value reads as its default. Both
 * channel keys go through one IniFile and one save.
 */
#include "handlers/savedchoices.h"

#include "handlers/playerchoices.h"
#include "platform/toolkit/inifile.h"
#include "platform/toolkit/textnumber.h"
#include "radio/channeltable.h"

#include <optional>

namespace {

constexpr QByteArrayView section = "Player";
constexpr int loudest = 100;
constexpr int quietest = 1;
// A label shows a few words: a longer name is not one the program saved.
constexpr qsizetype longestName = 256;

} // namespace

SavedChannel savedChannel()
{
    const IniFile file(playerChoicesPath());
    const QByteArray id = file.value(section, "ChannelId");
    const QByteArray name = file.value(section, "ChannelName");
    // A bad id also drops the saved name, and the first table entry's caption goes with the
    // default id.
    if (!plainInteger(id))
        return {defaultChannelId, channelTable().front().caption};
    // An over-long name becomes empty, but the id is kept.
    return {id, name.size() > longestName ? QByteArray() : name};
}

void saveChannel(const QByteArray &id, const QByteArray &name)
{
    IniFile file(playerChoicesPath());
    file.setValue(section, "ChannelId", id);
    file.setValue(section, "ChannelName", name);
    file.save();
}

int savedVolume()
{
    const std::optional<int> volume = plainInteger(readPlayerChoice(section, "Volume"));
    // For example, "0", "101" or "loud" all read as 100.
    return volume && *volume >= quietest && *volume <= loudest ? *volume : loudest;
}

void saveVolume(int volume)
{
    writePlayerChoice(section, "Volume", QByteArray::number(volume));
}

bool playAtStart()
{
    // Only exactly "1" turns this on; "0", "true" or a missing key all read as off.
    return readPlayerChoice(section, "PlayAtStart") == "1";
}

bool setPlayAtStart(bool on)
{
    return writePlayerChoice(section, "PlayAtStart", on ? "1" : "0");
}
