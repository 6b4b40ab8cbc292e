#pragma once

namespace r58417_data
{
// Names of the 23 built-in scales, shown as written; micro-tuning bytes 0 to 22 name them.
constexpr int numTuningTemplates = 23;
inline constexpr const char* tuningTemplateNames[numTuningTemplates] = {
    "Equal Temp", "Pure Major", "Pure Minor", "Pythagorean", "Werckmeister", "kirnberger",
    "Slendro",    "Pelog",      "Ionian",     "Dorian",      "Aelian",       "Major Penta",
    "Minor Penta", "Reverse",   "QRV001",     "QRV002",      "QRV003",       "QRV004",
    "QRV005",     "QRV006",     "MW001",      "MW002",       "MW003",
};
} // namespace r58417_data
