#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// What the window's content and its PROGRAM LIST page have in common: drags that start inside run
// in them, files dropped from the desktop are opened, and commands invoked while the focus is
// inside pass on to the menu commands (they have none of their own).
class PageContainer : public juce::DragAndDropContainer,
                      public juce::ApplicationCommandTarget,
                      public juce::FileDragAndDropTarget
{
public:
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>&) override {}
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override {}
    bool perform (const juce::ApplicationCommandTarget::InvocationInfo&) override { return false; }

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
};
} // namespace ui
