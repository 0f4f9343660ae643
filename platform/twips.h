// The twips in which the forms give positions and sizes.
#pragma once

namespace rgm {

// 15 twips make a pixel at 96 dpi; Qt scales pixels for high-dpi screens.
constexpr int kTwipsPerPixel = 15;
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

}  // namespace rgm
