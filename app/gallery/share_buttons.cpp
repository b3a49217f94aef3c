#include "app/gallery/share_buttons.h"

#include <array>

namespace share_buttons {

namespace {
constexpr std::string_view kFontAwesome = "FontAwesome";
constexpr std::string_view kMaterial = "Material Icons";
constexpr Icon kChat{kMaterial, 0xe0b7};
constexpr Icon kSave{kMaterial, 0xe161};

// Indexed by kind value; entries 0 (Save) and 9 (none) are never shown.
constexpr std::array<FirstRowLook, 10> kFirstRow{{
    {},
    {{0.216f, 0.451f, 0.592f, 1}, {0.169f, 0.298f, 0.4f, 1}, {kFontAwesome, 0xf16d}},    // Instagram
    {{0.208f, 0.357f, 0.58f, 1}, {0.157f, 0.235f, 0.388f, 1}, {kFontAwesome, 0xf09a}},   // Facebook
    {{0.275f, 0.678f, 0.906f, 1}, {0.275f, 0.533f, 0.722f, 1}, {kFontAwesome, 0xf099}},  // Twitter
    {{0.992f, 0.596f, 0.251f, 1}, {0.788f, 0.475f, 0.196f, 1}, {kFontAwesome, 0xf18a}},  // Weibo
    {{0.486f, 0.694f, 0.224f, 1}, {0.345f, 0.49f, 0.157f, 1}, {kFontAwesome, 0xf1d7}},   // Wechat
    {{0.275f, 0.404f, 0.553f, 1}, {0.176f, 0.255f, 0.349f, 1}, {kFontAwesome, 0xf189}},  // VK
    {{0.922f, 0.506f, 0.216f, 1}, {0.722f, 0.396f, 0.165f, 1}, {kFontAwesome, 0xf263}},  // OK
    {{0.357f, 0.529f, 0.227f, 1}, {0.25f, 0.37f, 0.159f, 1}, {kFontAwesome, 0xf1e0}},    // DefaultShare
    {},
}};

// Indexed by kind value.
constexpr std::array<Icon, 22> kSecondRow{{
    kChat,                   // Messenger
    kChat,                   // Viber
    {kFontAwesome, 0xf16b},  // Dropbox
    {kFontAwesome, 0xf17e},  // Skype
    {kFontAwesome, 0xf1a0},  // Google Talk
    {kFontAwesome, 0xf232},  // WhatsApp
    {kFontAwesome, 0xf0d5},  // Google+
    {kFontAwesome, 0xf173},  // Tumblr
    kChat,                   // Line
    {kFontAwesome, 0xf1d7},  // WeChat
    {kMaterial, 0xe0c9},     // Messages
    kChat,                   // KakaoTalk
    kChat,                   // Kik
    {kFontAwesome, 0xf2ab},  // Snapchat
    kChat,                   // Line conference
    kChat,                   // BBM
    kChat,                   // sgiggle
    kChat,                   // ChopChat
    {kFontAwesome, 0xf18b},  // Renren
    {kFontAwesome, 0xf1d5},  // Tencent Weibo
    {kFontAwesome, 0xf1d6},  // QQ
    {kFontAwesome, 0xf1e0},  // the general share
}};
}  // namespace

bool hasLook(Prvi kind) { return kind > Prvi::Save && kind < Prvi::none; }
const FirstRowLook& lookOf(Prvi kind) { return kFirstRow[static_cast<std::size_t>(kind)]; }
Icon iconOf(Prvi kind) { return kind == Prvi::Save ? kSave : lookOf(kind).icon; }
Icon iconOf(Drugi kind) { return kSecondRow[static_cast<std::size_t>(kind)]; }

}  // namespace share_buttons
