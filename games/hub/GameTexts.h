#pragma once
// The texts of the games' shell: the round counter ("03 / 10"), the round clock ("00:MM:SS"), a
// game's total time and the dates of the pause and end panels. The per-frame ones write into a
// string the caller keeps, so a steady clock allocates nothing.
#include <ctime>
#include <string>

namespace starlume::games {

// Round `round` (from 1) of `rounds`, each as at least two digits: "03 / 10".
void WriteRoundText(std::string& out, int round, int rounds);
// "00:" + minutes + ":" + seconds, two digits each.
void WriteClockText(std::string& out, int minutes, int seconds);
// A game's total seconds: "00:00:SS" below a minute, else "00:MM:SS".
std::string TotalTimeText(int totalSeconds);
// `count` as at least two digits: "03".
std::string TwoDigits(int count);
// The local date of `when`, "yyyy MM dd".
std::string DateText(std::time_t when);
// The local date and time of `when`, "yyyy-MM-dd HH:mm:ss", for records.
std::string TimeStampText(std::time_t when);

} // namespace starlume::games
