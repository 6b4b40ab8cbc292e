#pragma once

// A file chooser that answers as a test scripts it and records what it was asked, installed in
// place of JUCE's for the life of the object.
#include "app/FileChooserBackend.h"
#include "data/ModalDialogState.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace fileops
{
class ScriptedFileChooser
{
public:
    struct Call
    {
        r58417_application::FileChooserRequest request;
        bool modalFlagWhileOpen;
    };

    ScriptedFileChooser() { r58417_application::FileChooserBackend::install (backend); }
    ~ScriptedFileChooser() { r58417_application::FileChooserBackend::install (nullptr); }

    // The next chooser answers with this file; the empty file cancels it.
    void answer (const juce::File& file) { backend->answers.push_back (file); }
    void cancel() { answer (juce::File()); }

    const std::vector<Call>& getCalls() const { return backend->calls; }
    void clear()
    {
        backend->calls.clear();
        backend->answers.clear();
    }

private:
    struct Backend : r58417_application::FileChooserBackend
    {
        juce::File choose (const r58417_application::FileChooserRequest& request) override
        {
            calls.push_back ({ request, ui::ModalDialogState::getInstance()->isModalDialogOpen() });
            if (answers.empty())
            {
                ADD_FAILURE() << "unexpected chooser \"" << request.title << "\"";
                return {};
            }
            const auto file = answers.front();
            answers.pop_front();
            return file;
        }

        std::deque<juce::File> answers;
        std::vector<Call> calls;
    };

    std::shared_ptr<Backend> backend = std::make_shared<Backend>();
};
} // namespace fileops
