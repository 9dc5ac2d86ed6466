// The transport against an HTTPS server on 127.0.0.1 whose self-signed
// certificate nobody trusts: every request is refused before it is sent.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ProtocolTestSupport.h"
#include "core/protocol/ecProtocol.h"

extern char** environ;

using namespace zer;
using namespace zer::test;

namespace {

const std::string kNetwork = "网络连接有误！暂时无法连接服务器或者服务器忙！";

// Answers every GET and POST with a small page and logs one line per request.
constexpr const char* kServerScript = R"(import http.server, ssl, sys
cert, key, log = sys.argv[1:4]
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def answer(self):
        size = int(self.headers.get("Content-Length") or 0)
        if size:
            self.rfile.read(size)
        with open(log, "a") as f:
            f.write(self.command + " " + self.path + "\n")
        body = b"<html>served</html>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    do_GET = do_POST = answer
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

// A client that does trust the certificate: proves the server and its name are sound.
constexpr const char* kTrustingClient =
    "import ssl, sys, urllib.request\n"
    "context = ssl.create_default_context(cafile=sys.argv[2])\n"
    "sys.stdout.write(urllib.request.urlopen(sys.argv[1], context=context).read().decode())\n";

std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProtocolTls : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir();
    cert_ = dir_ + "/cert.pem";
    const std::string key = dir_ + "/key.pem";
    const std::string script = dir_ + "/server.py";
    log_ = dir_ + "/requests.log";
    // The name the client asks for (127.0.0.1) is in the certificate: only the trust is missing.
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
        " -addext subjectAltName=IP:127.0.0.1 -keyout " +
        Quoted(key) + " -out " + Quoted(cert_) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    std::ofstream(script) << kServerScript;
    std::ofstream(log_).flush();

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::string args[] = {"python3", script, cert_, key, log_};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(),
                    args[3].data(), args[4].data(), nullptr};
    const int spawned = posix_spawnp(&server_, "python3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) server_ = 0;
    // The port line, or end of file when the server died first.
    std::string port;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') port += c;
    close(out[0]);
    ASSERT_NE(server_, 0);
    ASSERT_FALSE(port.empty()) << "the HTTPS server did not start";
    host_ = "https://127.0.0.1:" + port;
    UseHost(host_);
  }

  void TearDown() override {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    ResetCurrentSettings();
    UserInfo = TUserInfo();
    std::filesystem::remove_all(dir_);
  }

  std::string Fetched(const std::string& url) {
    const std::string out = dir_ + "/trusted.out";
    const std::string command = "python3 -c " + Quoted(kTrustingClient) + " " + Quoted(url) + " " +
                                Quoted(cert_) + " >" + Quoted(out) + " 2>/dev/null";
    return std::system(command.c_str()) == 0 ? ReadAll(out) : "";
  }

  std::string dir_, cert_, log_, host_;
  pid_t server_ = 0;
};

TEST_F(ProtocolTls, UntrustedCertificateRefusesEveryRequestBeforeSendingIt) {
  ASSERT_EQ(Fetched(host_ + "/check.xml"), "<html>served</html>");
  ASSERT_EQ(ReadAll(log_), "GET /check.xml\n");

  const struct {
    const char* name;
    std::function<bool(TecProtocol&, std::string&)> call;
  } cases[] = {
      {"HttpGet", [&](TecProtocol& p, std::string& r) { return p.HttpGet(host_ + "/a.xml", r); }},
      {"posted read", [](TecProtocol& p, std::string& r) { return p.GetIssueList(28, 0, r); }},
      // Refused at the handshake, the service never saw it: no advice to check the records.
      {"posted payment",
       [](TecProtocol& p, std::string& r) { return p.JoinProject(28, 3, r, 2, 1, 7); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetSession();
    TecProtocol protocol;
    std::string reply;
    EXPECT_FALSE(c.call(protocol, reply));
    EXPECT_EQ(protocol.LastError, kNetwork);
    EXPECT_EQ(reply, "");
  }
  EXPECT_EQ(ReadAll(log_), "GET /check.xml\n");
}

}  // namespace
