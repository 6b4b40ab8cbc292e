#pragma once

namespace r58417_data
{
class ProgramData;
class TuneScaleData;
class TuneOctData;

// Where the program, user scale or user octave being edited goes on its way to the instrument's
// edit buffer. The communication manager implements it with its background senders and installs
// itself; tests install their own. An implementation copies what it is given before returning.
// With none installed nothing is sent.
class EditBufferSender
{
public:
    virtual ~EditBufferSender() = default;

    virtual void sendCurrentProgram (const r58417_data::ProgramData& program) = 0;
    virtual void sendCurrentTuneScale (const r58417_data::TuneScaleData& scale) = 0;
    virtual void sendCurrentTuneOct (const r58417_data::TuneOctData& octave) = 0;

    // Message thread only. The installer removes itself (nullptr) before it is destroyed.
    static EditBufferSender* getInstalled() noexcept { return installed; }
    static void install (EditBufferSender* sender) noexcept { installed = sender; }

private:
    static inline EditBufferSender* installed = nullptr;
};
} // namespace r58417_data
