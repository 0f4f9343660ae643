/*
 * Converts between form twips and pixels at 15 twips a pixel, rounding to the nearest pixel.
 */
#include "platform/twips.h"

#include <cmath>

namespace rgm {

int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace rgm
