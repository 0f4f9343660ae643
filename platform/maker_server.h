// The maker's web server, where the program's site page and the installer of
// the help videos lie. Its base address ("http://host[:port]", without final
// "/") is one build setting, the CMake cache variable RGM_MAKER_SERVER, which
// the update program's server setting takes by default. For one run the
// environment variable of the same name overrides it (tests point it at a
// local address); whoever sets the environment of the process already
// chooses what it runs, so the override opens no new door.
#pragma once

#include <QString>

namespace rgm {

// The base address in use: the environment's RGM_MAKER_SERVER when set and
// not empty, the build's otherwise; final "/" removed.
QString MakerServer();

// The base address followed by `path` (which starts with "/").
QString MakerAddress(const QString& path);

// The host name of the base address (for the connection test); empty when
// the address holds none.
QString MakerHost();

}  // namespace rgm
