/*
 * Turns proxy text into a TProxy. ReadSystemProxy reads the environment, ProxyServerFromUrl cuts
 * the value down to host and port, and ParseProxyServer upper-cases the result. For a semicolon
 * list, ParseProxyServer keeps the first entry containing HTTP.
 */
#include "core/protocol/ProxySettings.h"

#include <cstdlib>

#include "core/common/velFunctions.h"

namespace zer {

namespace {

// Splits at the first colon: "HOST:8080" gives port 8080, while "HOST" or "HOST:x" gives port 0.
TProxy HostAndPort(std::string_view pair) {
  TProxy proxy;
  size_t colon = pair.find(':');
  proxy.host = std::string(pair.substr(0, colon));
  proxy.port = colon == std::string_view::npos ? 0 : StrToIntDef(pair.substr(colon + 1), 0);
  return proxy;
}

}  // namespace

TProxy ParseProxyServer(std::string_view proxyServer, bool enabled) {
  // Disabled yields the default TProxy: an empty host and port -1.
  if (!enabled) return {};
  const std::string text = UpperCase(proxyServer);
  if (text.find(';') == std::string::npos) return HostAndPort(text);
  for (const std::string& entry : SplitToStrs(text, ";")) {
    // Any entry containing HTTP matches, HTTPS included, so "HTTPS=A:1;HTTP=B:2" yields host A and
    // port 1.
    if (entry.find("HTTP") == std::string::npos) continue;
    size_t eq = entry.find('=');
    return HostAndPort(eq == std::string::npos ? std::string_view(entry)
                                               : std::string_view(entry).substr(eq + 1));
  }
  return {};
}

std::string ProxyServerFromUrl(std::string_view url) {
  if (size_t scheme = url.find("://"); scheme != std::string_view::npos)
    url.remove_prefix(scheme + 3);
  if (size_t slash = url.find('/'); slash != std::string_view::npos) url = url.substr(0, slash);
  if (size_t at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
  return std::string(url);
}

TProxy ReadSystemProxy() {
  const char* value = std::getenv("http_proxy");
  if (value == nullptr || *value == '\0') value = std::getenv("HTTP_PROXY");
  if (value == nullptr || *value == '\0') return {};
  return ParseProxyServer(ProxyServerFromUrl(value), true);
}

}  // namespace zer
