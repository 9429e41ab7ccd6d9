/*
 * Gives the channel list's items from one compile-time table in display order, where separator
 * items carry a null id so that they set and request nothing.
 */
#include "radio/channeltable.h"

const std::array<ChannelItem, channelCount> &channelTable()
{
    // Being static constexpr, the table lives for the whole run, so the returned reference stays
    // valid; 32 initialisers fill channelCount exactly.
    static constexpr std::array<ChannelItem, channelCount> table{{
        {"豆瓣精选", defaultChannelId}, {"-------", nullptr}, {"华语", "1"},       {"欧美", "2"},
        {"70s", "3"},        {"80s", "4"},         {"90s", "5"},        {"粤语", "6"},
        {"日语", "17"},      {"韩语", "18"},       {"新歌", "61"},      {"-------", nullptr},
        {"流行", "194"},     {"摇滚", "7"},        {"民谣MHz", "8"},    {"轻音乐", "9"},
        {"电影原声", "10"},  {"爵士", "13"},       {"古典", "27"},      {"动漫", "28"},
        {"世界音乐", "187"}, {"布鲁斯", "188"},    {"拉丁", "189"},     {"-------", nullptr},
        {"工作学习", "153"}, {"户外", "151"},      {"休息", "152"},     {"亢奋", "154"},
        {"舒缓", "155"},     {"Easy", "77"},       {"咖啡", "32"},      {"运动", "257"},
    }};
    return table;
}
