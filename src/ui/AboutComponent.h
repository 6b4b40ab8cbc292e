#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The About box's content: the program's picture at half size with the version and the licence
// notice over its bottom band. A click anywhere on it ends the enclosing dialog window's modal
// state with 0.
class AboutComponent : public juce::Component
{
public:
    AboutComponent();
    ~AboutComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    // "version: " and the program's version.
    static juce::String getVersionText();
    // The licence notice, the same in every language.
    static juce::String getNoticeText();

private:
    juce::Label versionLabel;
    juce::Label noticeLabel;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};
