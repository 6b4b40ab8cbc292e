/*
 * Forwards commands to the menu's command target and file drags to the shared dropped-file
 * functions, so that pages using this base behave alike.
 */
#include "ui/PageContainer.h"

#include "app/ApplicationMenuManager.h"
#include "ui/DroppedFiles.h"

namespace ui
{
juce::ApplicationCommandTarget* PageContainer::getNextCommandTarget()
{
    return &r58417_menu::ApplicationMenuManager::getInstance()->getCommands();
}

bool PageContainer::isInterestedInFileDrag (const juce::StringArray& files) { return isInterestedInDroppedFiles (files); }

void PageContainer::filesDropped (const juce::StringArray& files, int, int) { openDroppedFiles (files); }
} // namespace ui
