#pragma once

// The keys of the preferences store, one place for the writers and readers of each.
namespace r58417_preferences::keys
{
inline constexpr const char* midiPortAutoScan = "MidiPortAutoScan";   // boolean: find the instrument by search
inline constexpr const char* autoReceive = "AutoReceive";             // boolean: receive the library after start-up
inline constexpr const char* warnBeforeWriting = "WarnBeforeWriting"; // boolean: ask before writing to the instrument
inline constexpr const char* midiInPort = "MidiInPort";               // text: input port name without the search
inline constexpr const char* midiOutPort = "MidiOutPort";             // text: output port name without the search
inline constexpr const char* lastSavedFolder = "LastSavedFolder";     // text: written at start only
inline constexpr const char* showPresetWindow = "ShowPresetWindow";   // boolean: preset window at start-up
inline constexpr const char* programListHeight = "ProgramListHeight"; // integer: list row height in pixels
inline constexpr const char* mainWindowWidth = "MainWindowWidth";
inline constexpr const char* mainWindowHeight = "MainWindowHeight";
inline constexpr const char* mainWindowPositionX = "MainWindowPositionX";
inline constexpr const char* mainWindowPositionY = "MainWindowPositionY";
inline constexpr const char* mainWindowSplitPosition = "MainWindowSplitPosition";
inline constexpr const char* presetWindowWidth = "PresetWindowWidth";
inline constexpr const char* presetWindowHeight = "PresetWindowHeight";
inline constexpr const char* presetWindowPositionX = "PresetWindowPositionX";
inline constexpr const char* presetWindowPositionY = "PresetWindowPositionY";
} // namespace r58417_preferences::keys
