// How the desktop knows the programs: the desktop entry their windows belong
// to, the class their windows report (WM_CLASS, which the entry's
// StartupWMClass names) and the icon every window shows (_NET_WM_ICON), the
// package's icon: the steaming dish "♨" in white on a brown rounded square.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPainterPath>
#include <QString>

namespace rgm {

// The desktop entry of the package, "fr.ragouminette.Ragouminette.desktop",
// without its suffix; also the name of the package's icon.
inline constexpr char kDesktopEntryId[] = "fr.ragouminette.Ragouminette";

// The side of the icon's own drawing; the glyph path is given on it.
inline constexpr double kProgramIconSide = 256.0;

// The glyph of the icon, on a square of kProgramIconSide, and its colours.
QPainterPath ProgramIconGlyph();
QColor ProgramIconBackground();

// The icon drawn at `size` × `size` pixels, with a transparent outside.
QImage ProgramIconImage(int size);

// The icon of the package's theme entry where it is installed, else the
// icon drawn at the usual sizes.
QIcon ProgramIcon();

// Gives the running program its identity on the desktop: its name
// `programName` (the class of its windows' WM_CLASS: "Ragouminette" as the
// desktop entry's StartupWMClass says), the desktop entry its windows belong
// to (kDesktopEntryId), and ProgramIcon as the icon of every window. Called
// once, right after the application object is made.
void SetProgramIdentity(const QString& programName);

}  // namespace rgm
