#pragma once
// The system proxy: a "ProxyServer" text and a "ProxyEnable" switch, taken here
// from the http_proxy / HTTP_PROXY environment (enabled when set).

#include <string>
#include <string_view>

namespace zer {

struct TProxy {
  std::string host;  // empty: no proxy
  int port = -1;     // -1 when none; 0 when the text held no number
};

// "HOST:PORT", or a list of "protocol=HOST:PORT" entries separated by ";" of
// which the first holding "HTTP" counts. The text is upper-cased first.
TProxy ParseProxyServer(std::string_view proxyServer, bool enabled);

// The environment's proxy address reduced to "host:port": a scheme, user
// credentials and a trailing path are dropped.
std::string ProxyServerFromUrl(std::string_view url);

// http_proxy, else HTTP_PROXY; no proxy when neither is set or both are empty.
TProxy ReadSystemProxy();

}  // namespace zer
