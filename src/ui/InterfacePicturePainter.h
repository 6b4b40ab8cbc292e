#pragma once

#include "ui/InterfacePictures.h"

namespace ui
{
// Draws the interface pictures from plain shapes, gradients and the wordmark, so that the PNG
// files in resources/ can be made again at any time (tools/MakeInterfacePictures writes them).
// Only the program's tools and tests use this; the program itself decodes the embedded files.
//
// Drawing the same picture always gives the same pixels, as long as the wordmark's typeface is
// the same font file.

// The typeface of the wordmark and the pictures' captions (fonts-liberation2).
extern const char* const pictureTypefaceName;

// JUCE draws no text at all in a typeface it cannot find, so the pictures must not be made
// without it.
bool isPictureTypefaceInstalled();

// The picture at its size of the picture table; without transparency for the pictures that are
// drawn as a whole background.
juce::Image paintInterfacePicture (InterfacePicture picture);

// True for the pictures drawn as a full background, which are opaque everywhere.
bool isOpaqueInterfacePicture (InterfacePicture picture);
} // namespace ui
