// The pictures of a report, drawn with QPainter and kept as PNG bytes with
// their size in twips: the title banner, the program's logo and the
// end-of-page marker. They are drawn at 144 dots per inch (10 twips to a
// pixel), so they stay sharp on paper, and carry no transparency.
#pragma once

#include <QImage>
#include <QString>

#include "report/report_document.h"

namespace rgm {

inline constexpr int kPictureTwipsPerPixel = 10;

// The font of the banner title: Times New Roman 16 pt (ReportFont), the font
// its width is measured with and drawn in.
QFont BannerFont();

// The width of `title` written in BannerFont, in twips.
int TitleWidthTwips(const QString& title);

// The title banner: the title in Times New Roman 16 pt, colour 0, 45, 150,
// centred on a light blue field (196, 218, 250) with a thin border of the
// same dark blue and slightly curved corners; 500 twips high and
// BannerWidthTwips(TitleWidthTwips(title)) wide (a wider title is clipped).
QImage BannerImage(const QString& title);
ReportPicture BannerPicture(const QString& title);

// The program's logo, 720 × 720 twips.
ReportPicture LogoPicture();

// The end-of-page marker: a thin horizontal rule 10 575 × 105 twips, dark
// blue in the middle fading to light blue at both ends (its whole length
// shows on paper).
ReportPicture MarkerPicture();

ReportPictures MakeReportPictures(const QString& title);

// PNG bytes of an image.
std::string PngBytes(const QImage& image);

}  // namespace rgm
