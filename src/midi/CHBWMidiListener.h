#pragma once

class CHBWMidi;
class CHBWMidiMessage;

// Receives what a CHBWMidi port object parses and reports. Every call is made under the port
// object's listener lock, so a listener that has been removed gets no further call.
class CHBWMidiListener
{
public:
    virtual ~CHBWMidiListener() = default;

    // A complete short message or a lone system real-time byte (input thread).
    virtual void midiMessageReceived (CHBWMidi&, const CHBWMidiMessage&) {}
    // A complete System Exclusive message F0 ... F7 (input thread).
    virtual void sysExReceived (CHBWMidi&, const CHBWMidiMessage&) {}
    // Raw bytes of a packet that carried System Exclusive data (input thread).
    virtual void sysExDataReceived (CHBWMidi&, int /*length*/, const unsigned char* /*bytes*/) {}
    // A System Exclusive send completed (completion thread).
    virtual void sysExSent (CHBWMidi&, int /*length*/) {}
    // The MIDI system reported that the set of devices changed.
    virtual void midiSetupChanged (CHBWMidi&) {}
};
