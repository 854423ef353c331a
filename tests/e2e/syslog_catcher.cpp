// The system log for an end-to-end test on a machine that has none: binds
// the datagram socket given (/dev/log), lets every account write to it and
// appends each message as one line to the file given, until SIGTERM, when
// the socket is removed.  Exit code 3, touching nothing, when a log already
// listens there.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

volatile std::sig_atomic_t stop = 0;

void Stop(int) { stop = 1; }

bool SomeoneListens(const sockaddr_un& address) {
  const int probe = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  const bool listens = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(probe);
  return listens;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: syslog_catcher SOCKET FILE\n");
    return 2;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, argv[1], sizeof address.sun_path - 1);
  if (SomeoneListens(address)) return 3;
  ::unlink(argv[1]);  // a socket left by a run that was killed
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(argv[1], 0666) != 0) {
    std::perror(argv[1]);
    return 2;
  }
  struct sigaction on_stop {};
  on_stop.sa_handler = Stop;  // no SA_RESTART: the receive ends at once
  ::sigaction(SIGTERM, &on_stop, nullptr);
  ::sigaction(SIGINT, &on_stop, nullptr);
  // The file appears once the socket is there: the test waits for it.
  std::FILE* out = std::fopen(argv[2], "a");
  if (out == nullptr) {
    std::perror(argv[2]);
    ::unlink(argv[1]);
    return 2;
  }
  char message[4096];
  while (!stop) {
    const ssize_t n = ::recv(fd, message, sizeof message, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    std::string line(message, static_cast<std::size_t>(n));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\0')) line.pop_back();
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
  }
  std::fclose(out);
  ::unlink(argv[1]);
  return 0;
}
