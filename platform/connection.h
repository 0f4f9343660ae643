// Whether the computer is connected to the Internet.
#pragma once

#include <QString>

namespace rgm {

class Connection {
 public:
  virtual ~Connection() = default;
  // True when an Internet connection exists: the system's network
  // reachability when it knows (online or disconnected), otherwise a name
  // lookup of `host` that answers within a few seconds. The event loop keeps
  // running during the lookup; no error is reported, a failed lookup answers
  // false.
  virtual bool InternetConnected(const QString& host) = 0;
};

// The real connection test (Qt Network's reachability and name lookup).
Connection& SystemConnection();

}  // namespace rgm
