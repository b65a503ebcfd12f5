#pragma once
// Page numbers of the channel bar and the group pages of the device page container.

// PageId: carried by NOTIFY_SHOW_PAGE and NOTIFY_SET_PAGE_ID. 0 to 11 equal the channel
// numbers; 12 and 13 are pages without a channel.
constexpr int PAGE_MIC_A = 0;
constexpr int PAGE_MIC_B = 1;
constexpr int PAGE_MUSIC_L = 2;
constexpr int PAGE_MUSIC_R = 3;
constexpr int PAGE_SUB = 4;
constexpr int PAGE_CENTER = 5;
constexpr int PAGE_ECHO = 6;
constexpr int PAGE_MAIN_L = 7;
constexpr int PAGE_MAIN_R = 8;
constexpr int PAGE_SURROUND_L = 9;
constexpr int PAGE_SURROUND_R = 10;
constexpr int PAGE_REVERB = 11;
constexpr int PAGE_RECORD = 12;
constexpr int PAGE_DELAY_COMPRESS = 13;
constexpr int PAGE_COUNT = 14;
// The last page that is also a channel number.
constexpr int PAGE_LAST_CHANNEL = PAGE_REVERB;

// Argument of NOTIFY_VIEW_GROUP: the group page that the tool bar opens or closes.
constexpr int VIEW_GROUP_DEVICE_SETUP = 0;
constexpr int VIEW_GROUP_PROGRAMS = 1;
constexpr int VIEW_GROUP_SYSTEM_SETUP = 2;
