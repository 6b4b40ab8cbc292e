#include "ui/tuning/KbdDisplayComponent.h"

#include "data/TuningEditorState.h"
#include "ui/InterfacePictures.h"

KbdDisplayComponent::KbdDisplayComponent (int octaveIndex)
    : index (octaveIndex),
      picture (ui::getInterfacePicture (octaveIndex == numKeys - 1 ? ui::InterfacePicture::octaveKeyLast
                                                                   : ui::InterfacePicture::octaveKey))
{
    setSize (width, height);
}

bool KbdDisplayComponent::isShownPage() const
{
    return TuningEditorState::isTuneScaleSlotSelected() && TuningEditorState::getSelectedOctavePage() == index;
}

void KbdDisplayComponent::paint (juce::Graphics& g)
{
    g.setOpacity (isShownPage() ? 1.0f : dimmedOpacity);
    g.drawImage (picture, getLocalBounds().toFloat());
}

void KbdDisplayComponent::mouseDown (const juce::MouseEvent&)
{
    if (TuningEditorState::isTuneScaleSlotSelected())
        TuningEditorState::setSelectedOctavePage (index);
    triggerAsyncUpdate();
}

void KbdDisplayComponent::dataChanged() { repaint(); }

void KbdDisplayComponent::handleAsyncUpdate()
{
    callListeners ([this] (KbdDisplayComponentListener& listener) { listener.kbdDisplayClicked (index); });
}
