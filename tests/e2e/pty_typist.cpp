// A person typing at a program's prompt on a terminal of its own, over and
// over, for an end-to-end test: runs the program on a new pseudo-terminal,
// answers each prompt it shows with the answer and Enter, starts it again
// when it ends, and after the seconds given ends it and prints how often
// the program showed the counted text.
//   pty_typist SECONDS PROMPT ANSWER COUNTED PROGRAM [ARGUMENT...]
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: pty_typist SECONDS PROMPT ANSWER COUNTED PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const auto deadline = Clock::now() + std::chrono::seconds(std::atoi(argv[1]));
  const std::string prompt = argv[2];
  const std::string answer = std::string(argv[3]) + "\n";
  const std::string counted = argv[4];
  std::size_t seen = 0;
  while (Clock::now() < deadline) {
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (child < 0) {
      std::perror("forkpty");
      return 2;
    }
    if (child == 0) {
      ::execv(argv[5], argv + 5);
      std::perror(argv[5]);
      ::_exit(127);
    }
    std::string output;
    std::size_t answered = 0;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buffer[512];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;  // the program ended
      output.append(buffer, static_cast<std::size_t>(n));
      const std::size_t prompts = Occurrences(output, prompt);
      for (; answered < prompts; ++answered) {
        if (::write(master, answer.data(), answer.size()) < 0) break;
      }
    }
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
    ::close(master);
    seen += Occurrences(output, counted);
  }
  std::printf("%zu\n", seen);
  return 0;
}
