#pragma once
// The host's methods and callbacks as the game and its host app agree on them (the tables in
// README.md of this folder), for transports that check what crosses (the web page's host).

#include "platform/host_protocol.h"

namespace host {

class HostMethods {
  public:
    static const platform::HostProtocol& protocol();
};

}  // namespace host
