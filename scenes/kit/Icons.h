#pragma once
// The icons of icon buttons: glyphs of the icon font Font Awesome 4.7 (fonts-font-awesome),
// drawn as texts in the font the front end knows as "FontAwesome". Each is the glyph's UTF-8.
namespace starlume::kit::icons {

inline constexpr const char* kFont = "FontAwesome";

inline constexpr const char* kMenu = "\xef\x83\x89"; // bars, U+F0C9
inline constexpr const char* kHelp = "\xef\x81\x99"; // question-circle, U+F059
inline constexpr const char* kBell = "\xef\x83\xb3"; // bell, U+F0F3
inline constexpr const char* kClose = "\xef\x80\x8d"; // times, U+F00D
inline constexpr const char* kPlay = "\xef\x81\x8b"; // play, U+F04B
inline constexpr const char* kPause = "\xef\x81\x8c"; // pause, U+F04C
inline constexpr const char* kVolume = "\xef\x80\xa8"; // volume-up, U+F028
inline constexpr const char* kInfo = "\xef\x81\x9a"; // info-circle, U+F05A
inline constexpr const char* kOrbit = "\xef\x86\x92"; // dot-circle-o, U+F192
inline constexpr const char* kUser = "\xef\x80\x87"; // user, U+F007
inline constexpr const char* kSupport = "\xef\x87\x8d"; // life-ring, U+F1CD
inline constexpr const char* kFacts = "\xef\x80\xad"; // book, U+F02D
inline constexpr const char* kListen = "\xef\x80\xa5"; // headphones, U+F025
inline constexpr const char* kBack = "\xef\x81\x93"; // chevron-left, U+F053
inline constexpr const char* kCheck = "\xef\x80\x8c"; // check, U+F00C
inline constexpr const char* kTrash = "\xef\x87\xb8"; // trash, U+F1F8
inline constexpr const char* kEnvelope = "\xef\x83\xa0"; // envelope, U+F0E0
inline constexpr const char* kEnvelopeOpen = "\xef\x8a\xb6"; // envelope-open, U+F2B6
inline constexpr const char* kWarning = "\xef\x81\xb1"; // exclamation-triangle, U+F071
inline constexpr const char* kCamera = "\xef\x80\xb0"; // camera, U+F030
inline constexpr const char* kFolder = "\xef\x81\xbb"; // folder, U+F07B

} // namespace starlume::kit::icons
